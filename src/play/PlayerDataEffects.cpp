// The play controller's effects: the burst and flying piece of each resolved path, the tap
// rings of tracing, the add-moves item's flight, and the light quality that scales them.

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "play/ItemButtonMarkers.h"
#include "play/PlayerData.h"
#include "presentation/EffectTargets.h"
#include "presentation/LightQualitySettings.h"
#include "presentation/PositionInfo.h"
#include "presentation/UIMovesController.h"
#include "presentation/UIScoreController.h"

namespace zt {

void PlayerData::CreateEffectInstance() {
    BoardEffects::Targets targets;
    targets.sliderPosition = [this](ColorInfo::ColorType color) {
        return GetSlierWorldPosition(color);
    };
    if (IsTimeMode() && displays.score != nullptr) {
        const float depth = PositionInfo::GetTargetPositionTimeMode({}).z;
        targets.scorePosition = EffectWorldPoint(World(), displays.score->Object(), depth);
    }
    effects.CreateEffectInstance(World(), playMode, std::move(targets));
}

void PlayerData::playElementEffect(int lastArrayPos, float x, float y) {
    const MatrixData::TracedList& trace = matrix->TracedElementList();
    // Callers pass the trace size minus one, so an empty trace arrives as -1 and is turned away
    // here.
    if (lastArrayPos < 0 || lastArrayPos >= static_cast<int>(trace.size())) {
        return;
    }
    // Type, row and column are read from the live board cell, so this has to run before the traced
    // cells are cleared, as the remove-element item does.
    const ElementData& last = *trace[static_cast<std::size_t>(lastArrayPos)];
    effects.PlayElementEffect(World(), last.ElementType, last.Row, last.Col, x, y,
                              CurrentLightQuality());
}

void PlayerData::showElementTapEffect(int row, int col, std::int32_t elementType,
                                      ElementTapEffectController::Size size, bool isFeedBack) {
    effects.ShowElementTapEffect(World(), row, col, elementType, size, isFeedBack);
}

void PlayerData::playItemAddMovesEffect() {
    const auto* button = World().FindComponent<AddMoves>();
    if (button == nullptr || displays.moves == nullptr) {
        platform::Log("PlayerData: no add-moves button or moves counter; no add-moves effect");
        return;
    }
    const float depth = PositionInfo::GetElementAttackGoal();
    effects.PlayItemAddMoves(World(), EffectWorldPoint(World(), button->Object(), depth),
                             EffectWorldPoint(World(), displays.moves->Object(), depth));
}

void PlayerData::OnChangeLightQuality(LightQuality quality) {
    lightQuality = ToInt(quality);
    applyLightQuality();
}

void PlayerData::applyLightQuality() {
    ApplyLightQuality(World(), themeId, CurrentLightQuality(), displays.fog.Get());
}

} // namespace zt
