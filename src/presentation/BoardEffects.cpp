/*
 * Turns game events into effect objects made from the ThemeManager's templates.
 * CreateEffectInstance makes one burst and one flying piece and keeps handles to them;
 * PlayElementEffect then restarts that same pair for each path. Tap rings and the add-moves
 * effects are made afresh on each call, and no handle to them is kept. If the pair was never made,
 * the calls still work: the empty handles skip the burst and the flight, and the ring is still
 * tried.
 */
#include "presentation/BoardEffects.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "presentation/ElementAttackController.h"
#include "presentation/ElementEffectController.h"
#include "presentation/ElementToonEffectController.h"
#include "presentation/HapticFeedback.h"
#include "presentation/ItemAddMovesAttackController.h"
#include "presentation/ItemAddMovesController.h"
#include "presentation/ThemeManager.h"

namespace zt {
namespace {

using Template = ThemeManager::Template;

// Gives null both when the world has no ThemeManager and when the template yields no object, so
// callers need a single check.
engine::SceneObject* make(engine::World& world, Template which) {
    ThemeManager* themes = ThemeManager::get(world);
    return themes != nullptr ? themes->Instantiate(which) : nullptr;
}

} // namespace

void BoardEffects::CreateEffectInstance(engine::World& world, PlayMode mode, Targets targets) {
    ThemeManager* themes = ThemeManager::get(world);
    // Both templates are checked before anything is stored or made, so this early return leaves
    // the mode, the score position and the handles as they were.
    if (themes == nullptr || themes->GetTemplate(Template::ElementEffect).empty() ||
        themes->GetTemplate(Template::ElementAttack).empty()) {
        platform::Log("BoardEffects: no effect templates; paths resolve without effects");
        return;
    }
    playMode = mode;
    scorePosition = targets.scorePosition;
    engine::SceneObject* burst = themes->Instantiate(Template::ElementEffect);
    engine::SceneObject* attack = themes->Instantiate(Template::ElementAttack);
    if (burst == nullptr || attack == nullptr) {
        // The pair exists whole or not at all. If only one of the two was made, it is destroyed
        // here, before either handle is set, so IsCreated cannot report half a pair.
        for (engine::SceneObject* made : {burst, attack}) {
            if (made != nullptr) {
                made->Destroy();
            }
        }
        return;
    }
    burst->SetWorldPosition(ParkedPosition);
    attack->SetWorldPosition(ParkedPosition);
    burstObject = MakeHandle(*burst);
    attackObject = MakeHandle(*attack);
    if (auto* flight = attack->GetComponent<ElementAttackController>()) {
        flight->Mode = mode;
        // The flight takes over the callback, as targets is this function's own copy. The score
        // position was copied to a member earlier because PlayElementEffect passes it along again
        // with every time-mode path.
        flight->SliderPosition = std::move(targets.sliderPosition);
        if (mode == PlayMode::TimeMode && scorePosition) {
            flight->TargetPositionTimeMode = *scorePosition;
        }
    } else {
        platform::Log("BoardEffects: the element-attack template has no ElementAttackController");
    }
}

ElementAttackController* BoardEffects::Attack() const {
    engine::SceneObject* object = attackObject.Get();
    return object != nullptr ? object->GetComponent<ElementAttackController>() : nullptr;
}

void BoardEffects::PlayElementEffect(engine::World& world, std::int32_t elementType, int row,
                                     int col, float x, float y, LightQuality quality) {
    if (engine::SceneObject* burst = burstObject.Get()) {
        // The theme's template decides the kind of burst. A toon controller wins if both are
        // present, and it takes no light quality.
        if (auto* toon = burst->GetComponent<ElementToonEffectController>()) {
            toon->StartPlay(elementType, x, y);
        } else if (auto* effect = burst->GetComponent<ElementEffectController>()) {
            effect->StartPlay(elementType, x, y, quality);
        }
    }
    if (ElementAttackController* flight = Attack()) {
        if (playMode == PlayMode::TimeMode) {
            // Without a known score position the origin is passed as the target.
            flight->StartPlayTimeMode(elementType, row, col, scorePosition.value_or(engine::Vec3{}),
                                      quality);
        } else {
            flight->StartPlay(elementType, row, col, quality);
        }
    }
    // The ring closes every resolved path, even when there is no burst or flight. The false leaves
    // out the haptic pulse.
    ShowElementTapEffect(world, row, col, elementType, ElementTapEffectController::Size::EndTap,
                         false);
}

void BoardEffects::ShowElementTapEffect(engine::World& world, int row, int col,
                                        std::int32_t elementType,
                                        ElementTapEffectController::Size size, bool isFeedBack) {
    if (engine::SceneObject* ring = make(world, Template::ElementTapEffect)) {
        if (auto* tap = ring->GetComponent<ElementTapEffectController>()) {
            tap->SetPos(row, col, elementType, size);
        } else {
            platform::Log(
                "BoardEffects: the tap-effect template has no ElementTapEffectController");
            // Without its controller the ring could be neither placed nor started, so it is
            // removed at once instead of being left in the scene.
            ring->Destroy();
        }
    }
    // Separate from the ring: the pulse is given even if no ring could be made.
    if (isFeedBack) {
        Haptics().SelectionChanged();
    }
}

void BoardEffects::PlayItemAddMoves(engine::World& world, engine::Vec3 buttonPosition,
                                    engine::Vec3 counterPosition) {
    // The sparkle and the flight are independent, so a theme that lacks one template still shows
    // the other.
    if (engine::SceneObject* sparkle = make(world, Template::ItemAddMovesEffect)) {
        if (auto* effect = sparkle->GetComponent<ItemAddMovesController>()) {
            effect->StartPlay(buttonPosition);
        } else {
            sparkle->Destroy();
        }
    }
    if (engine::SceneObject* flight = make(world, Template::ItemAddMovesAttack)) {
        if (auto* attack = flight->GetComponent<ItemAddMovesAttackController>()) {
            attack->StartPlay(buttonPosition, counterPosition);
        } else {
            flight->Destroy();
        }
    }
}

} // namespace zt
