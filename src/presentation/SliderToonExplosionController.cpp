/*
 * Plays a toon puff at the landing place, with a fresh pair of colours for each run. Awake finds
 * the particle system, Configure fills the colour tables, and StartPlay picks from them, moves the
 * object and restarts it. The position rule is shared with SliderExplosionController, so both
 * explosions land in the same spot for the same target and mode.
 */
#include "presentation/SliderToonExplosionController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/ParticleSystem.h"
#include "platform/Log.h"
#include "presentation/SliderExplosionController.h"

namespace zt {
namespace {
constexpr std::string_view ToonWho = "SliderToonExplosionController";
} // namespace

void SliderToonExplosionController::Awake() {
    main = Object().GetComponent<engine::ParticleSystem>();
    if (main == nullptr) {
        platform::Log("SliderToonExplosionController: no particle system; nothing is drawn");
    }
}

void SliderToonExplosionController::StartPlay(ColorInfo::ColorType colorType,
                                              engine::Vec3 targetPosition, PlayMode playMode) {
    const std::size_t c = ColorIndexOf(colorType);
    if (main != nullptr) {
        // Start and end are two separate picks, each between the two entries of the piece's
        // colour. The gradients supply only their end; the start comes from the start colour
        // tables.
        const engine::Color start =
            RandomBetween(colors.startColor1[c], colors.startColor2[c], randomState);
        const engine::Color end = RandomBetween(colors.colorOverLifetime1[c].end,
                                                colors.colorOverLifetime2[c].end, randomState);
        // The start colour tints the whole life, as a start colour does under a gradient.
        main->startColor = start;
        main->endColor = end;
    }
    // Colours and position are set before the restart, so the new run begins with them.
    Object().SetWorldPosition(ExplosionPosition(World(), targetPosition, playMode));
    RestartParticles(Object());
}

void SliderToonExplosionController::Configure(const nlohmann::ordered_json& properties) {
    ReadColorTable(properties, "startColor1", colors.startColor1, ToonWho);
    ReadColorTable(properties, "startColor2", colors.startColor2, ToonWho);
    ReadGradientTable(properties, "colorOverLifetime1", colors.colorOverLifetime1, ToonWho);
    ReadGradientTable(properties, "colorOverLifetime2", colors.colorOverLifetime2, ToonWho);
}

} // namespace zt
