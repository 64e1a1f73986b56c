/*
 * Replays one shared burst in a new colour. Configure fills the gradient tables and Awake finds
 * the particle systems, so both belong before the first StartPlay. StartPlay then picks each
 * gradient with one colour index, moves the object, restarts its particles and schedules their
 * stop.
 */
#include "presentation/ElementEffectController.h"

#include "engine/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "platform/Log.h"

namespace zt {
namespace {
constexpr std::string_view Who = "ElementEffectController";
} // namespace

void ElementEffectController::Awake() {
    main = Object().GetComponent<engine::ParticleSystem>();
    // Only logged: the sub-effects are still looked up.
    if (main == nullptr) {
        platform::Log("ElementEffectController: no particle system; the burst is not drawn");
    }
    lightning = TaggedParticles(Object(), "ElementEffectLightning");
    // The trail sits on the same tagged part as the lightning particles, and it takes plain start
    // and end colours instead of a gradient over lifetime.
    if (engine::SceneObject* part = FindTaggedPart(Object(), "ElementEffectLightning")) {
        lightningTrail = part->GetComponent<engine::TrailRenderer>();
    }
    shockWave = TaggedParticles(Object(), "ElementEffectShockWave");
    smoke = TaggedParticles(Object(), "ElementEffectSmoke");
    light = TaggedParticles(Object(), "ElementEffectLight");
}

void ElementEffectController::StartPlay(std::int32_t elementType, float x, float y,
                                        LightQuality quality) {
    const std::size_t c = ColorIndex(elementType);
    SetGradient(main, colors.elementEffectColorOverLifetime[c]);
    SetGradient(lightning, colors.lightningColorOverLifetime[c]);
    if (lightningTrail != nullptr) {
        lightningTrail->startColor = colors.lightningColorOverTrail[c].start;
        lightningTrail->endColor = colors.lightningColorOverTrail[c].end;
    }
    SetGradient(shockWave, colors.shockWaveColorOverLifetime[c]);
    SetGradient(smoke, colors.smokeColorOverLifetime[c]);
    SetGradient(light, colors.lightColorOverLifetime[c]);
    Object().SetWorldPosition({x, y, -1.0f});
    // Comes after the colours and the move, so the burst begins with the new look at the new
    // place.
    RestartParticles(Object());
    // Must follow the restart, which is given the whole object and could set the light going
    // again.
    if (quality == LightQuality::Low && light != nullptr) {
        light->Stop();
        light->Clear();
    }
    // Cancels the stop still pending from the previous burst. Without this, a burst started 0.3
    // seconds after another would be cut off after 0.2 seconds.
    StopRoutine(stopRoutine);
    stopRoutine = StartRoutine(StopParticlesAfter(Object(), PlaySeconds));
}

void ElementEffectController::Configure(const nlohmann::ordered_json& properties) {
    ReadGradientTable(properties, "elementEffectColorOverLifetime",
                      colors.elementEffectColorOverLifetime, Who);
    ReadGradientTable(properties, "lightningColorOverLifetime", colors.lightningColorOverLifetime,
                      Who);
    ReadGradientTable(properties, "lightningColorOverTrail", colors.lightningColorOverTrail, Who);
    ReadGradientTable(properties, "shockWaveColorOverLifetime", colors.shockWaveColorOverLifetime,
                      Who);
    ReadGradientTable(properties, "smokeColorOverLifetime", colors.smokeColorOverLifetime, Who);
    ReadGradientTable(properties, "lightColorOverLifetime", colors.lightColorOverLifetime, Who);
}

} // namespace zt
