#include "engine/render/ParticleSystem.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::engine {

// A xorshift generator whose whole state is seed_; a state of zero would stay zero. The low 24
// bits fit a float exactly, so the result can be 0 but never reaches 1.
float ParticleSystem::random() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// playOnAwake is looked at only here, so it has to be set before Awake runs.
void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

// Living particles are kept, so a restart adds its burst to them; call Clear first for an empty
// start.
void ParticleSystem::Play() {
    emitting_ = true;
    playTime_ = 0.0f;
    owed_ = 0.0f;
    emit(burstCount);
}

void ParticleSystem::emit(int count) {
    const Vec3 origin = Object().WorldPosition();
    for (int i = 0; i < count; ++i) {
        // A uniform direction on the sphere: z uniform in [-1, 1], the angle uniform around it.
        const float z = 2.0f * random() - 1.0f;
        const float a = 2.0f * std::numbers::pi_v<float> * random();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vec3 direction{r * std::cos(a), r * std::sin(a), z};
        // Speeds spread over 60 to 100 percent of startSpeed, so a burst does not fly out as a
        // thin shell.
        const float speed = startSpeed * (0.6f + 0.4f * random());
        Vec3 start = origin + direction * (shapeRadius * random());
        // The box replaces only the starting point; the velocity keeps its random direction. Each
        // side is a full width, so x = 4 spreads particles from -2 to +2 around the object.
        if (shapeBox.x != 0.0f || shapeBox.y != 0.0f || shapeBox.z != 0.0f) {
            start = origin + Vec3{shapeBox.x * (random() - 0.5f), shapeBox.y * (random() - 0.5f),
                                  shapeBox.z * (random() - 0.5f)};
        }
        particles_.push_back(
            {start, direction * speed, 0.0f, startLifetime * (0.8f + 0.2f * random())});
    }
}

void ParticleSystem::Update() {
    const float dt = World().DeltaTime() * timeScale;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) {
        return;
    }
    playTime_ += dt;
    owed_ += emissionRate * dt;
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    emit(due);
    if (playTime_ >= duration) {
        if (loop) {
            playTime_ = 0.0f;
            emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::Draw(Renderer& renderer, const DrawSpace& space) {
    if (particles_.empty()) {
        return;
    }
    std::vector<MeshVertex> triangles;
    triangles.reserve(particles_.size() * 6);
    const float scale = Object().WorldScale().x;
    for (const Particle& p : particles_) {
        const std::optional<Vec2> c = space.ToPixels(p.position);
        if (!c) {
            continue;
        }
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // The size factor runs from 1 to endSizeFactor: with 0.3 it is 0.65 at half life.
        const float half = 0.5f * startSize * scale * (1.0f + (endSizeFactor - 1.0f) * t) *
                           space.PixelsPerUnit(p.position);
        const Color color = Color::Lerp(startColor, endColor, t);
        const MeshVertex a{*c + Vec2{-half, -half}, color, {0, 0}};
        const MeshVertex b{*c + Vec2{half, -half}, color, {1, 0}};
        const MeshVertex d{*c + Vec2{half, half}, color, {1, 1}};
        const MeshVertex e{*c + Vec2{-half, half}, color, {0, 1}};
        triangles.insert(triangles.end(), {a, b, d, a, d, e});
    }
    renderer.DrawSprite(sprite, triangles, blend);
}

void ParticleSystem::Configure(const nlohmann::ordered_json& p) {
    constexpr std::string_view who = "ParticleSystem";
    ReadFloat(p, "duration", duration, who);
    ReadBool(p, "loop", loop, who);
    ReadBool(p, "playOnAwake", playOnAwake, who);
    ReadInt(p, "burstCount", burstCount, who);
    // Systems side by side draw different scatters from different seeds.
    int seed = 0;
    // A missing or zero seed leaves the generator as it is. The multiplier is odd, so different
    // seeds always give different states.
    if (ReadInt(p, "seed", seed, who) && seed != 0) {
        seed_ = 0x2545F491u ^ (static_cast<std::uint32_t>(seed) * 0x9E3779B9u);
    }
    ReadFloat(p, "emissionRate", emissionRate, who);
    ReadFloat(p, "startLifetime", startLifetime, who);
    ReadFloat(p, "startSpeed", startSpeed, who);
    ReadFloat(p, "startSize", startSize, who);
    ReadFloat(p, "endSizeFactor", endSizeFactor, who);
    ReadColor(p, "startColor", startColor, who);
    ReadColor(p, "endColor", endColor, who);
    ReadFloat(p, "gravity", gravity, who);
    ReadFloat(p, "shapeRadius", shapeRadius, who);
    ReadVec3(p, "shapeBox", shapeBox, who);
    ReadString(p, "sprite", sprite, who);
    bool additive = true;
    // blend changes only when a value was read, so a template without "additive" keeps the current
    // mode.
    if (ReadBool(p, "additive", additive, who)) {
        blend = additive ? BlendMode::Add : BlendMode::Alpha;
    }
    ReadInt(p, "sortingOrder", sortingOrder, who);
}

} // namespace zt::engine
