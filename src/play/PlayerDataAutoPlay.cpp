// Automatic play and the hint's tracer: the play controller creates the automatic tracer when
// the game first runs, and in automatic play asks it for one move after another. A move is
// traced through the same operations a finger uses, so it is scored and resolved like one.

#include "autotrace/AutoTraceController.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "play/PlayerData.h"

namespace zt {
namespace {

// The choice rule of the tracer.
constexpr std::int32_t AutoTraceRule = 2;
// How long automatic play waits before its first move, and between tries while the game is
// not in play.
constexpr float AutoTraceWait = 1.0f;

} // namespace

void PlayerData::initAutoPlay() {
    engine::SceneObject* object = World().Instantiate("AutoTrace/AutoTraceController");
    autoTraceController = object != nullptr ? object->GetComponent<AutoTraceController>() : nullptr;
    if (autoTraceController == nullptr) {
        platform::Log("PlayerData: no automatic tracer; hints draw no line and the game does "
                      "not play itself");
        return;
    }
    autoTraceObject = MakeHandle(*object);
    autoTraceController->SetPlayer(*this);
    autoTraceController->AIVersion = AutoTraceRule;
    autoTraceController->SetColorInfo(colorInfo);
    autoTraceController->SetGameStatus(GameStatus::Playing);
    if (autoPlay == zt::AutoPlay::Auto) {
        scheduleAutoTrace(AutoTraceWait);
    }
}

void PlayerData::scheduleAutoTrace(float seconds) {
    if (autoTraceWaiting) {
        return; // one try is pending already
    }
    autoTraceWaiting = true;
    autoTraceRoutine = StartRoutine(WaitAndAutoTrace(seconds));
}

engine::Routine PlayerData::WaitAndAutoTrace(float waitTime) {
    co_await engine::WaitSeconds(waitTime);
    autoTraceWaiting = false;
    AutoTrace();
}

void PlayerData::AutoTrace() {
    if (autoPlay != zt::AutoPlay::Auto || autoTraceController == nullptr) {
        return;
    }
    if (gameStatus == GameStatus::GameOver || gameStatus == GameStatus::GameEnd) {
        return; // nothing more to play in this scene
    }
    if (gameStatus != GameStatus::Playing) {
        scheduleAutoTrace(AutoTraceWait);
        return;
    }
    matrix->SearchBestPath(*matrix, SearchDepth);
    autoTraceController->TraceMode = AutoTraceController::AutoTraceMode::TraceSwipe;
    autoTraceController->SetSwipeDataList(playType);
}

void PlayerData::relayToAutoTrace(GameStatus status) {
    if (autoPlay != zt::AutoPlay::Auto) {
        return;
    }
    if (engine::SceneObject* object = autoTraceObject.Get()) {
        object->Broadcast(&IRecieveGameStatus::OnRecieveGameStatus, status);
    }
}

void PlayerData::clearAutoTraceLine() {
    if (autoTraceController != nullptr && (usedHint || autoPlay == zt::AutoPlay::Auto)) {
        autoTraceController->ClearLine();
    }
}

} // namespace zt
