#pragma once

// A simple particle system for bursts, sparkles and explosions: particles start at the object
// (within `shapeRadius`), fly outward at `startSpeed` in random directions, fall with `gravity`,
// and over their life blend from startColor to endColor while their size goes from startSize to
// startSize × endSizeFactor. Play() restarts it: a burst of `burstCount` at once, then
// `emissionRate` per second for `duration` seconds (again and again when looping). Stop() ends
// the emission and lets the living particles finish; Clear() removes them.
//
// Particles live in world space: moving the object after the burst leaves them behind. The
// random directions come from a generator of the system's own with a fixed seed, so a headless
// run draws the same picture every time.

#include "engine/render/Drawable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zt::engine {

class ParticleSystem : public Drawable {
public:
    float duration = 0.5f;
    bool loop = false;
    bool playOnAwake = false;
    int burstCount = 12;
    float emissionRate = 0.0f; // particles per second while emitting
    float startLifetime = 0.6f;
    float startSpeed = 2.0f;
    float startSize = 0.25f;
    float endSizeFactor = 0.3f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f; // units per second², downward
    float shapeRadius = 0.05f;
    // When not zero, particles start anywhere in this box around the object (evenly spread, for
    // a field of stars or bubbles) instead of within shapeRadius.
    Vec3 shapeBox{0.0f, 0.0f, 0.0f};
    std::string sprite = "SoftDot";
    BlendMode blend = BlendMode::Add;
    // How fast the system's time runs against the world's: 0 holds every particle where it is
    // and emits none (a background at rest), 1 is the world's own pace.
    float timeScale = 1.0f;

    void Play();
    void Stop() { emitting_ = false; }
    void Clear() { particles_.clear(); }
    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    std::size_t ParticleCount() const { return particles_.size(); }

    void Awake() override;
    void Update() override;
    void Draw(Renderer& renderer, const DrawSpace& space) override;
    // Every field above by its name ("additive" for the blend), plus "sortingOrder" and "seed"
    // (a whole number that picks another scatter of particles).
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    void emit(int count);
    float random(); // 0..1

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float playTime_ = 0.0f;
    float owed_ = 0.0f; // fractional particles carried to the next frame
    std::uint32_t seed_ = 0x2545F491u;
};

} // namespace zt::engine
