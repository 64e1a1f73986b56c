/*
 * Replays one shared burst with freshly drawn colours. Configure loads two gradients per colour
 * for each of the two particle systems, and Awake finds those systems. StartPlay mixes each pair
 * through pick, moves the object, restarts its particles and schedules the stop.
 */
#include "presentation/ElementToonEffectController.h"

#include "engine/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "platform/Log.h"

namespace zt {
namespace {
constexpr std::string_view Who = "ElementToonEffectController";
} // namespace

void ElementToonEffectController::Awake() {
    main = Object().GetComponent<engine::ParticleSystem>();
    // Only logged; the stretch part is still looked up.
    if (main == nullptr) {
        platform::Log("ElementToonEffectController: no particle system; the burst is not drawn");
    }
    stretch = TaggedParticles(Object(), "StretchPs");
}

Gradient ElementToonEffectController::pick(const Gradient& a, const Gradient& b) {
    // Start and end are drawn separately, so the result need not lie at the same point between a
    // and b at both ends. The braced list is evaluated from left to right, which fixes the order
    // in which the two draws use randomState.
    return {RandomBetween(a.start, b.start, randomState), RandomBetween(a.end, b.end, randomState)};
}

void ElementToonEffectController::StartPlay(std::int32_t elementType, float x, float y) {
    const std::size_t c = ColorIndex(elementType);
    SetGradient(main, pick(colors.elementToolEffectColorOverLifeTime1[c],
                           colors.elementToolEffectColorOverLifeTime2[c]));
    // A second pick, so the stretch particles get their own draw instead of following the main
    // burst.
    SetGradient(stretch,
                pick(colors.strechPsColorOverLifeTime1[c], colors.strechPsColorOverLifeTime2[c]));
    Object().SetWorldPosition({x, y, -0.2f});
    RestartParticles(Object());
    // The previous burst's pending stop must go first, or it would end this burst early.
    StopRoutine(stopRoutine);
    stopRoutine = StartRoutine(StopParticlesAfter(Object(), PlaySeconds));
}

void ElementToonEffectController::Configure(const nlohmann::ordered_json& properties) {
    ReadGradientTable(properties, "elementToolEffectColorOverLifeTime1",
                      colors.elementToolEffectColorOverLifeTime1, Who);
    ReadGradientTable(properties, "elementToolEffectColorOverLifeTime2",
                      colors.elementToolEffectColorOverLifeTime2, Who);
    ReadGradientTable(properties, "strechPsColorOverLifeTime1", colors.strechPsColorOverLifeTime1,
                      Who);
    ReadGradientTable(properties, "strechPsColorOverLifeTime2", colors.strechPsColorOverLifeTime2,
                      Who);
}

} // namespace zt
