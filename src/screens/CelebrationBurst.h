#pragma once

// A moment of celebration around something that has just appeared: a ring bursts out from
// behind it over a soft glow, and a few star sparkles fly off its rim, turn and fade, for a
// little over half a second. The new-best badge plays it as it lands, the level-up window as it
// settles.
//
// The parts are made on the object given: the glow and the ring as its own images (drawn under
// its children), the sparkles as children "Sparkle0", "Sparkle1", ... drawn after the children
// it already has. Sizes are in that object's units, from the width of what is celebrated. The
// owner plays it and advances it from its own Update, so that the first look shows the frame it
// was started.

#include "engine/Math.h"

#include <vector>

namespace zt::engine {
class Image;
class SceneObject;
class World;
} // namespace zt::engine

namespace zt {

// How the celebration looks a given time after it started; plain numbers, so the timing can be
// checked without a scene. Sizes are fractions of the celebrated width.
struct CelebrationLook {
    static constexpr float kSeconds = 0.6f;
    static constexpr int kSparkles = 8;

    float ringSize = 0.0f;
    float ringAlpha = 0.0f;
    float glowSize = 0.0f;
    float glowAlpha = 0.0f;
    float sparkleRadius = 0.0f; // from the centre
    float sparkleScale = 0.0f;
    float sparkleAlpha = 0.0f;
    float sparkleTurn = 0.0f; // degrees

    static CelebrationLook At(float seconds);
};

class CelebrationBurst {
public:
    struct Colours {
        engine::Color ring;
        engine::Color glow;
        engine::Color sparkle;
    };

    // Makes the parts on `on`, hidden. `width` is the celebrated width and `sparkleSize` a
    // sparkle's, in the units of `on`.
    void Make(engine::World& world, engine::SceneObject& on, float width, float sparkleSize,
              const Colours& colours);
    // From the start: shows its first look.
    void Play();
    // Hidden at once, as after its end.
    void Hide();
    // Moves it on by `seconds`; it hides itself at its end.
    void Advance(float seconds);

    bool Playing() const { return playing; }
    bool Made() const { return ring != nullptr; }

private:
    void show(const CelebrationLook& look);

    float width = 0.0f;
    Colours colours{};
    bool playing = false;
    float time = 0.0f;
    engine::Image* ring = nullptr;
    engine::Image* glow = nullptr;
    std::vector<engine::SceneObject*> sparkles;
};

} // namespace zt
