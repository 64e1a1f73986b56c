#include "presentation/SliderExplosionController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "platform/Log.h"
#include "presentation/EffectTargets.h"
#include "presentation/PositionInfo.h"

#include <algorithm>

namespace zt {
namespace {
constexpr std::string_view Who = "SliderExplosionController";
} // namespace

engine::Vec3 ExplosionPosition(const engine::World& world, engine::Vec3 target, PlayMode playMode) {
    if (playMode == PlayMode::TimeMode) {
        return AtDepthOnScreen(world, target, PositionInfo::GetElementAttackGoal());
    }
    // The target's own depth is dropped; only its x and y count here.
    return {target.x, target.y, 0.0f};
}

float SliderExplosionController::LightMultiplier(LightQuality quality, PlayMode playMode) {
    // With a template intensity of 2, the light peaks at 0.02 below High, and at High at 6 in time
    // mode or 40 otherwise.
    if (quality != LightQuality::High) {
        return 0.01f;
    }
    return playMode == PlayMode::TimeMode ? 3.0f : 20.0f;
}

void SliderExplosionController::Awake() {
    main = Object().GetComponent<engine::ParticleSystem>();
    if (main == nullptr) {
        platform::Log("SliderExplosionController: no particle system; the explosion is not drawn");
    }
    embers = TaggedParticles(Object(), "SliderExplosionEmbers");
    fire = TaggedParticles(Object(), "SliderExplosionFire");
    if (engine::SceneObject* part = FindTaggedPart(Object(), "SliderExplosionLight")) {
        part->SetLocalScale({LightScale, LightScale, LightScale});
        light = part->GetComponent<engine::Light>();
    }
    if (light != nullptr) {
        // Stored once so that each run scales the template's values. Scaling the live range
        // instead would make it grow with every replay.
        baseRange = light->range;
        baseIntensity = light->intensity;
        // Dark until the first StartPlay; lightAge also starts at its end value, so Update leaves
        // the light alone until then.
        light->intensity = 0.0f;
    }
}

void SliderExplosionController::StartPlay(ColorInfo::ColorType colorType,
                                          engine::Vec3 targetPosition, PlayMode playMode,
                                          LightQuality quality) {
    const std::size_t c = ColorIndexOf(colorType);
    if (main != nullptr) {
        main->startColor = colors.sliderExplosionStartColor[c];
    }
    if (embers != nullptr) {
        embers->startColor = colors.embersStartColor[c];
        embers->endColor = colors.embersColorOverLifetime[c].end;
    }
    SetGradient(fire, colors.fireColorOverLifetime[c]);
    lightColor = colors.lightColorOverLifetime[c];
    // Kept in a member because Update needs it for the fade, long after quality and mode were
    // passed in.
    multiplier = LightMultiplier(quality, playMode);
    if (light != nullptr) {
        light->range = baseRange * multiplier;
    }
    // Resetting the age is what starts the fade, and it also restarts one still running.
    lightAge = 0.0f;
    Object().SetWorldPosition(ExplosionPosition(World(), targetPosition, playMode));
    RestartParticles(Object());
}

float SliderExplosionController::LightIntensity() const {
    return light != nullptr ? light->intensity : 0.0f;
}

void SliderExplosionController::Update() {
    if (light == nullptr || lightAge >= LightSeconds) {
        return;
    }
    lightAge += World().DeltaTime();
    const float t = std::clamp(lightAge / LightSeconds, 0.0f, 1.0f);
    light->color = engine::Color::Lerp(lightColor.start, lightColor.end, t);
    // The fade is linear: at age 0.125 of 0.5 seconds t is 0.25, so 75% of the peak remains. A
    // frame that overshoots is clamped to t = 1, which leaves the light at zero before the early
    // return above takes over.
    light->intensity = t >= 1.0f ? 0.0f : baseIntensity * multiplier * (1.0f - t);
}

void SliderExplosionController::Configure(const nlohmann::ordered_json& properties) {
    ReadColorTable(properties, "sliderExplosionStartColor", colors.sliderExplosionStartColor, Who);
    ReadGradientTable(properties, "lightColorOverLifetime", colors.lightColorOverLifetime, Who);
    ReadColorTable(properties, "embersStartColor", colors.embersStartColor, Who);
    ReadGradientTable(properties, "embersColorOverLifetime", colors.embersColorOverLifetime, Who);
    ReadGradientTable(properties, "fireColorOverLifetime", colors.fireColorOverLifetime, Who);
}

} // namespace zt
