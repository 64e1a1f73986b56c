#pragma once

// The burst where a resolved path ends, in the Space and Black themes: one object per game
// scene, moved to the path's last piece and restarted for every path. Its sub-effects are found
// by tag: "ElementEffectLightning", "ElementEffectShockWave", "ElementEffectSmoke" and
// "ElementEffectLight"; each takes its colour of the path's colour. At Low light quality the light
// sub-effect stays dark.
//
// Template type "ElementEffectController", one gradient ([start, end]) per colour type each:
//     "elementEffectColorOverLifetime", "lightningColorOverLifetime",
//     "lightningColorOverTrail", "shockWaveColorOverLifetime", "smokeColorOverLifetime",
//     "lightColorOverLifetime"

#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "presentation/EffectSupport.h"

#include <cstdint>

namespace zt::engine {
class ParticleSystem;
class TrailRenderer;
} // namespace zt::engine

namespace zt {

class ElementEffectController : public engine::Component {
public:
    // Seconds the burst emits before it is stopped.
    static constexpr float PlaySeconds = 0.5f;

    struct EffectColor {
        PerColor<Gradient> elementEffectColorOverLifetime{};
        PerColor<Gradient> lightningColorOverLifetime{};
        PerColor<Gradient> lightningColorOverTrail{};
        PerColor<Gradient> shockWaveColorOverLifetime{};
        PerColor<Gradient> smokeColorOverLifetime{};
        PerColor<Gradient> lightColorOverLifetime{};
    };

    void StartPlay(std::int32_t elementType, float x, float y, LightQuality quality);

    void Awake() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    EffectColor colors;
    engine::ParticleSystem* main = nullptr;
    engine::ParticleSystem* lightning = nullptr;
    engine::TrailRenderer* lightningTrail = nullptr;
    engine::ParticleSystem* shockWave = nullptr;
    engine::ParticleSystem* smoke = nullptr;
    engine::ParticleSystem* light = nullptr;
    engine::RoutineHandle stopRoutine;
};

} // namespace zt
