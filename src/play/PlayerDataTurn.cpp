// Resolving or cancelling a trace, the drop of the views, the delayed refill and the tap-here
// hint.

#include "autotrace/UITapHere.h"
#include "board/PathScore.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "play/GameController.h"
#include "play/InputController.h"
#include "play/PlayerData.h"
#include "play/TimeBarController.h"
#include "presentation/CircleSliderController.h"
#include "presentation/EffectTargets.h"
#include "presentation/ElementController.h"
#include "presentation/ElementObjectsPool.h"
#include "presentation/LevelBarController.h"
#include "presentation/PositionInfo.h"
#include "presentation/UIMovesController.h"
#include "presentation/UIPathScoreController.h"
#include "presentation/UIScoreController.h"

namespace zt {
namespace {

// Bonus seconds by the number of combos in a path (time mode).
float comboBonusSeconds(std::int32_t comboCount) {
    switch (comboCount) {
    case 0:
        return 0.0f;
    case 1:
        return 1.0f;
    case 2:
        return 3.0f;
    case 3:
        return 10.0f;
    case 4:
        return 30.0f;
    default:
        return comboCount > 4 ? 60.0f : 0.0f;
    }
}

bool isDot(std::int32_t elementType) {
    return elementType >= ToInt(ElementType::DotRed) && elementType <= ToInt(ElementType::DotGreen);
}

} // namespace

void PlayerData::EndTouchScreen() {
    MatrixData::TracedList& trace = matrix->TracedElementList();
    const int n = static_cast<int>(trace.size());
    if (n <= 2) {
        // A path needs three pieces at least.
        ResetTouchScreen(true);
        return;
    }
    const ElementData& last = *trace.back();
    const engine::Vec3 targetPoint = viewWorldPosition(last.InstanceId);
    const ColorInfo::ColorType color = ColorInfo::GetColorType(last.ElementType);
    pathTrace.Score(trace);
    setAchievementCombo(playTypeMode, pathTrace.ComboCount(), last.ElementType);

    float sliderSeconds = 0.0f;
    creditGoals(color, sliderSeconds);
    grantComboTime();
    matrix->TakeSnapShot();
    if (displays.score != nullptr) {
        displays.score->AddScore(pathTrace.PathTotalPoints());
    }
    checkLevel(color, sliderSeconds);
    playLog.Send(PlayLogUploader::Record::Move, *this);
    playElementEffect(n - 1, targetPoint.x, targetPoint.y);
    removeTracedPieces(targetPoint);
    clearAutoTraceLine();
    ResetTouchScreen(false);
    matrix->DropAllElement();
    dropAllElementObject(matrix->Element);
    refillRoutine = StartRoutine(WaitAndNewElements(RefillDelay));
    tutorial.CompleteByResolvedPath();
}

// The goal slider of the path's colour and the moves counter (moves mode), or the level bar
// (time mode). sliderSeconds is how long the slider's count-down will take.
void PlayerData::creditGoals(ColorInfo::ColorType color, float& sliderSeconds) {
    sliderSeconds = 0.0f;
    if (IsTimeMode()) {
        if (displays.levelBar != nullptr) {
            displays.levelBar->SendPoints(pathTrace.PathTotalPoints());
        }
        return;
    }
    if (CircleSliderController* slider = displays.goalSliders[static_cast<std::size_t>(color)]) {
        sliderSeconds = slider->SendPoints(pathTrace.PathTotalPoints());
    }
    if (displays.moves != nullptr) {
        displays.moves->SendValue(1);
    }
}

void PlayerData::grantComboTime() {
    if (!IsTimeMode() || displays.timeBar == nullptr || displays.timeBar->IsEnd()) {
        return;
    }
    const float bonus = comboBonusSeconds(pathTrace.ComboCount());
    if (bonus > 0.0f) {
        displays.timeBar->AddTime(bonus);
    }
}

void PlayerData::checkLevel(ColorInfo::ColorType color, float sliderSeconds) {
    if (IsTimeMode()) {
        if (displays.timeBar != nullptr && displays.timeBar->IsEnd()) {
            return;
        }
        if (levelControl->CanLevelUpTime(pathTrace.PathTotalPoints())) {
            WaitAndLevelUpTime(pathTrace.PathTotalPoints());
        }
        return;
    }
    if (levelControl->Moved(color, pathTrace.PathTotalPoints())) {
        broadcastToGameController(GameStatus::LevelUp);
        StopRoutine(levelUpRoutine);
        levelUpRoutine = StartRoutine(WaitAndLevelUp(sliderSeconds + 1.5f));
    }
}

// Every traced piece flies to the last one and goes back to the pool; on the hard type the last
// piece of a dot path stays as the cube of its colour, carrying the path's points.
void PlayerData::removeTracedPieces(engine::Vec3 targetPoint) {
    MatrixData::TracedList& trace = matrix->TracedElementList();
    for (std::size_t i = 0; i < trace.size(); ++i) {
        ElementData& entry = *trace[i];
        ElementObjectReference view;
        if (!elementPool->FindUsedElementObjectReference(view, entry.InstanceId)) {
            continue; // no view: the cell keeps its content
        }
        const bool isLast = i + 1 == trace.size();
        if (isLast && playType == PlayType::Hard && isDot(entry.ElementType)) {
            TurnIntoCube(playType, entry, pathTrace.PathTotalPoints());
            pathTrace.ClearPathTotalPoints();
            showAsCube(view, entry);
            continue;
        }
        collapseView(view, targetPoint);
        entry.ClearData();
    }
}

void PlayerData::ResetTouchScreen(bool isCancel) {
    if (displays.pathScore != nullptr) {
        displays.pathScore->ClearPathScore(isCancel);
    }
    pathTrace.ShowLooks(MatrixData::ElementSelected::None);
    MatrixData::SetNoneToStateOfAllElement(matrix->Element);
    matrix->TracedElementList().clear();
    if (isCancel) {
        tutorial.OnTraceCancelled();
    }
}

// Bottom row first, so a view never falls onto a cell whose own view has not moved yet.
void PlayerData::dropAllElementObject(MatrixData::ElementMatrix& grid) {
    for (int row = RowMax - 1; row >= 0; --row) {
        for (int col = 0; col < ColMax; ++col) {
            const ElementData& cell =
                grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (cell.InstanceId == 0) {
                continue;
            }
            ElementObjectReference view;
            if (elementPool->FindUsedElementObjectReference(view, cell.InstanceId) &&
                view.ControllerRef != nullptr) {
                view.ControllerRef->MoveToRow(row, col);
            }
        }
    }
}

engine::Routine PlayerData::WaitAndNewElements(float seconds) {
    co_await engine::WaitSeconds(seconds);
    createNewElementsData(ElementCreateType::Reuse);
    matrix->GetMaxElementInfo(maxElementNumber, maxElementType);
    if (IsGameOver()) {
        broadcastToGameController(GameStatus::GameOver);
        createGameOverScreen();
        co_return;
    }
    if (autoPlay == zt::AutoPlay::Auto) {
        AutoTrace();
    } else {
        tutorial.ShowPath(tutorial.State());
    }
    savedGame.SaveMove();
}

void PlayerData::ShowTapHereAtRowCol(int row, int col) {
    if (row <= 0 || col <= 0) {
        return;
    }
    noSwipeStatus = NoSwipeStatus::Showing;
    if (engine::SceneObject* marker = tapHere.Get()) {
        const Point3 cell = PositionInfo::GetPositionRowCol(row, col);
        const Point3 at = PositionInfo::GetTapHereRowCol(cell);
        marker->SetActive(true);
        auto* pulse = marker->GetComponent<UITapHere>();
        if (pulse == nullptr) {
            marker->SetWorldPosition({at.x, at.y, at.z});
        } else {
            // The ring floats in front of the pieces; seen from the camera it must sit on the
            // cell, so it stands where the line of sight to the cell crosses its depth.
            engine::Vec3 onSight{at.x, at.y, at.z};
            if (const engine::SceneObject* ring = pulse->EffectObject()) {
                onSight = AtDepthOnScreen(World(), onSight, ring->LocalPosition().z);
            }
            pulse->StartPlayWithoutFingerWhenNoFoundSwipe(onSight);
        }
    }
    noSwipeTime = 0.0f;
}

void PlayerData::HideTapHere() {
    if (engine::SceneObject* marker = tapHere.Get()) {
        marker->SetActive(false);
    }
    noSwipeStatus = NoSwipeStatus::Wait;
    noSwipeTime = 0.0f;
}

} // namespace zt
