#pragma once

// The explosion where a flying piece lands, in the Space and Black themes: one object per game
// scene, made by the flying piece. Its sub-effects are found by tag: "SliderExplosionLight" (a
// Light, shown at High light quality only), "SliderExplosionEmbers" and "SliderExplosionFire"
// (particle systems).
//
// The light fades over LightSeconds from its colour's start to its end; its range and intensity
// are the template's values times the quality's multiplier.
//
// Template type "SliderExplosionController", one entry per colour type each:
//     "sliderExplosionStartColor", "embersStartColor"                       colours
//     "lightColorOverLifetime", "embersColorOverLifetime", "fireColorOverLifetime"
//                                                                  gradients ([start, end])

#include "board/ColorInfo.h"
#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "presentation/EffectSupport.h"

namespace zt::engine {
class World;
class Light;
class ParticleSystem;
} // namespace zt::engine

namespace zt {

class SliderExplosionController : public engine::Component {
public:
    static constexpr float LightSeconds = 0.5f;
    static constexpr float LightScale = 1.3f;

    struct EffectColor {
        PerColor<engine::Color> sliderExplosionStartColor{};
        PerColor<Gradient> lightColorOverLifetime{};
        PerColor<engine::Color> embersStartColor{};
        PerColor<Gradient> embersColorOverLifetime{};
        PerColor<Gradient> fireColorOverLifetime{};
    };

    // The light's range and intensity multiplier: dimmed to nothing below High.
    static float LightMultiplier(LightQuality quality, PlayMode playMode);

    void StartPlay(ColorInfo::ColorType colorType, engine::Vec3 targetPosition, PlayMode playMode,
                   LightQuality quality);

    // The light's intensity now (0 without a light).
    float LightIntensity() const;

    void Awake() override;
    void Update() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    EffectColor colors;
    engine::ParticleSystem* main = nullptr;
    engine::ParticleSystem* embers = nullptr;
    engine::ParticleSystem* fire = nullptr;
    engine::Light* light = nullptr;
    float baseRange = 1.0f;
    float baseIntensity = 1.0f;
    float multiplier = 0.0f;
    Gradient lightColor;
    float lightAge = LightSeconds;
};

// Where an explosion stands: in time mode near the camera, in front of the interface, at the
// spot where the score shows; in the moves modes on the sliders' plane.
engine::Vec3 ExplosionPosition(const engine::World& world, engine::Vec3 target, PlayMode playMode);

} // namespace zt
