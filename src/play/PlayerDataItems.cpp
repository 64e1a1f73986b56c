// What the item statuses do to the game: the removal of one piece, two more moves, and the
// hint's start cell. The item buttons, their prices and the confirmation come with the coins
// display; these are the play controller's halves.

#include "autotrace/AutoTraceController.h"
#include "autotrace/TutorialManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "play/PlayerData.h"
#include "presentation/CircleSliderController.h"
#include "presentation/ElementObjectsPool.h"
#include "presentation/UIMovesController.h"
#include "presentation/UIScoreController.h"

namespace zt {
namespace {

// A removal that meets the level's goals opens the level-up window after this wait.
constexpr float RemovalLevelUpWait = 2.5f;
constexpr std::int32_t AddedMoves = 2;
// After a hint the tap-here marker follows one second later (the hint shows at 10 seconds).
constexpr float NoSwipeTimeAfterHint = 9.0f;

} // namespace

void PlayerData::EndTouchScreenForItemRemoveElement() {
    MatrixData::TracedList& trace = matrix->TracedElementList();
    if (trace.empty()) {
        ResetTouchScreen(false);
        return;
    }
    const ElementData& last = *trace.back();
    const engine::Vec3 targetPoint = viewWorldPosition(last.InstanceId);
    const ColorInfo::ColorType color = ColorInfo::GetColorType(last.ElementType);
    pathTrace.Score(trace);
    if (CircleSliderController* slider = displays.goalSliders[static_cast<std::size_t>(color)]) {
        slider->SendPoints(pathTrace.PathTotalPoints());
    }
    matrix->TakeSnapShot();
    if (displays.score != nullptr) {
        displays.score->AddScore(pathTrace.PathTotalPoints());
    }
    if (playMode == PlayMode::MovesMode &&
        levelControl->MovedRemoveElement(color, pathTrace.PathTotalPoints())) {
        broadcastToGameController(GameStatus::LevelUp);
        StopRoutine(levelUpRoutine);
        levelUpRoutine = StartRoutine(WaitAndLevelUp(RemovalLevelUpWait));
    }
    playElementEffect(static_cast<int>(trace.size()) - 1, targetPoint.x, targetPoint.y);
    for (ElementData* entry : trace) {
        ElementObjectReference view;
        if (!elementPool->FindUsedElementObjectReference(view, entry->InstanceId)) {
            continue;
        }
        collapseView(view, targetPoint);
        entry->ClearData();
    }
    tutorial.CompleteByRemovedElement();
    ResetTouchScreen(false);
    matrix->DropAllElement();
    dropAllElementObject(matrix->Element);
    refillRoutine = StartRoutine(WaitAndNewElements(RefillDelay));
}

void PlayerData::itemAddMoves(GameStatus oldStatus, GameStatus newStatus) {
    if (oldStatus != GameStatus::Playing || newStatus != GameStatus::ItemAddMoves) {
        return;
    }
    levelControl->SetMovesCount(levelControl->MovesCount() + AddedMoves);
    if (displays.moves != nullptr) {
        displays.moves->ItemAddMovesValue(levelControl->MovesCount());
    }
    playItemAddMovesEffect();
    broadcastToGameController(GameStatus::Playing);
    savedGame.SaveMove();
}

// The hint draws the best path and, a second later, points the tap-here marker at its first
// cell. Without the automatic tracer no line is drawn, and the marker points at the start of
// the best-scoring path.
void PlayerData::itemHint(GameStatus oldStatus, GameStatus newStatus) {
    if (oldStatus != GameStatus::Playing || newStatus != GameStatus::ItemHint) {
        return;
    }
    noSwipeTime = 0.0f;
    noSwipeStatus = NoSwipeStatus::Wait;
    usedHint = true;
    autoPlay = AutoPlay::Manual;
    if (autoTraceController != nullptr) {
        autoTraceController->TraceMode = AutoTraceController::AutoTraceMode::TraceOnly;
    }
    if (!matrix->SearchBestPath(*matrix, SearchDepth)) {
        // Nothing to show: the hint only ends automatic play.
    } else if (autoTraceController != nullptr) {
        // The tracer draws the chosen path and points the tap-here hint at its first cell.
        autoTraceController->SetSwipeDataList(playType);
        noSwipeTime = NoSwipeTimeAfterHint;
    } else {
        const ElementsPathList* best = nullptr;
        for (const ElementsPathList& path : matrix->BestPath) {
            if (!path.PathList.empty() &&
                (best == nullptr ||
                 path.TotalPoints + path.Priority > best->TotalPoints + best->Priority)) {
                best = &path;
            }
        }
        if (best != nullptr) {
            selectableRow = best->PathList.front().Row;
            selectableCol = best->PathList.front().Col;
            noSwipeTime = NoSwipeTimeAfterHint;
        }
        platform::Log("PlayerData: no automatic tracer; the hint line is not drawn");
    }
    broadcastToGameController(GameStatus::Playing);
    savedGame.SaveMove();
}

} // namespace zt
