#include "play/TutorialRunner.h"

#include "autotrace/AutoTraceController.h"
#include "autotrace/TutorialManager.h"
#include "autotrace/UITutorialMessageController.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "platform/Log.h"
#include "play/PlayerData.h"
#include "play/TimeBarController.h"
#include "play/UICoinsController.h"
#include "presentation/UIPathScoreController.h"

#include <string>

namespace zt {
namespace {

constexpr std::int32_t End = ToInt(TutorialStatus::End);
// The coins the remove-element lesson needs at least.
constexpr std::int32_t TutorialCoins = 300;
// Moves left at which the tutorial stops waiting for the player's double combo, and for the
// remove-element lesson.
constexpr std::int32_t MovesToSkipCombo2 = 8;
constexpr std::int32_t MovesToSkipItemLesson = 6;
// The last step whose message the moves tutorials show in play.
constexpr std::int32_t LastShownMovesStep = 9;
constexpr std::int32_t LastShownTimeStep = 4;

using Easy = TutorialManager::StatusMovesEasy;
using Hard = TutorialManager::StatusMovesHard;
using Time = TutorialManager::StatusTime;

constexpr std::int32_t step(Easy s) {
    return static_cast<std::int32_t>(s);
}
constexpr std::int32_t step(Hard s) {
    return static_cast<std::int32_t>(s);
}
constexpr std::int32_t step(Time s) {
    return static_cast<std::int32_t>(s);
}

} // namespace

// At creation: the stored progress, replaced by a saved game's.
void TutorialRunner::Init(const GameData& saved, const ConfigDataController& config) {
    state = config.GetTutorialStatus(player.GetPlayType(), player.GetPlayMode());
    completedState = config.GetCompletedTutorialStatus(player.GetPlayType(), player.GetPlayMode());
    if (state == End) {
        return;
    }
    engine::SceneObject& object = player.World().CreateObject("TutorialMgr");
    manager = &object.AddComponent<TutorialManager>();
    managerObject = MakeHandle(object);
    if (saved.Tutorial != -1) {
        state = saved.Tutorial;
    }
    manager->Init(player.GetPlayType(), player.GetPlayMode(), state);
    if (saved.CompTutorial != -1) {
        completedState = saved.CompTutorial;
    }
}

// When the game first runs: the step's message waits out of sight, and path scores stay off
// while the tutorial speaks.
void TutorialRunner::Start() {
    if (!IsRunning() || manager == nullptr) {
        return;
    }
    if (engine::SceneObject* object = player.World().FindWithTag("TutorialMessage")) {
        message = object->GetComponent<UITutorialMessageController>();
    }
    if (message == nullptr) {
        platform::Log("PlayerData: no tutorial message tagged TutorialMessage; the tutorial "
                      "shows no text");
    }
    SetMessage(false);
    if (player.displays.pathScore != nullptr) {
        player.displays.pathScore->CanDisplay(false);
    }
}

void TutorialRunner::SetMessage(bool show) {
    if (message == nullptr || manager == nullptr) {
        return;
    }
    message->SetMessage(manager->GetMessage(), false);
    if (show) {
        message->ShowMessage();
    }
}

void TutorialRunner::RefreshLanguage() {
    if (!IsRunning() || message == nullptr || manager == nullptr) {
        return;
    }
    const bool shown = message->IsShown() || message->IsSliding();
    message->SetMessage(manager->GetMessage(), shown);
}

void TutorialRunner::Delay(float waitTime, std::function<void()> action) {
    player.StopRoutine(routine);
    routine = player.StartRoutine(waitAndRun(waitTime, std::move(action)));
}

engine::Routine TutorialRunner::waitAndRun(float waitTime, std::function<void()> action) {
    co_await engine::WaitSeconds(waitTime);
    if (action) {
        action();
    }
}

bool TutorialRunner::messageStands() const {
    return message != nullptr && (message->IsShown() || message->IsSliding());
}

void TutorialRunner::DisplayNextMessage() {
    // An example drawn again (after a trace let go) finds its message standing already.
    const bool again = exampleRedrawn;
    exampleRedrawn = false;
    if (IsRunning() && !(again && messageStands())) {
        SetMessage(true);
    }
}

void TutorialRunner::DidComplete(std::int32_t currentStatus) {
    if (IsRunning() && currentStatus == state) {
        completedState = currentStatus;
    }
}

void TutorialRunner::SkipStep(std::int32_t currentTutorialStatus) {
    if (!IsRunning() || completedState >= currentTutorialStatus) {
        return;
    }
    state = currentTutorialStatus;
    if (manager != nullptr) {
        manager->SkipStatus(currentTutorialStatus);
    }
    completedState = currentTutorialStatus;
    player.LevelControl().SetElementRateType(LevelController::ElementRate::Normal);
}

void TutorialRunner::CompleteByCombo(std::int32_t comboCount) {
    if (!IsRunning()) {
        return;
    }
    switch (player.GetPlayTypeMode()) {
    case zt::PlayTypeMode::MovesEasy:
        if ((state == step(Easy::SameColor3Dot) && comboCount == 0) ||
            (state == step(Easy::Combo1Dot) && comboCount == 1) ||
            (state == step(Easy::Combo2Dot) && comboCount >= 2)) {
            completedState = state;
        }
        break;
    case zt::PlayTypeMode::MovesHard:
        if (state == step(Hard::MakeCube)) {
            completedState = state;
        }
        break;
    case zt::PlayTypeMode::Time:
        if (state == step(Time::MakeCombo) && comboCount >= 1) {
            completedState = state;
        }
        break;
    case zt::PlayTypeMode::None:
        break;
    }
}

void TutorialRunner::CompleteByCube(std::int32_t elementType) {
    if (state == step(Hard::SameColor3Cube) && GetElementShape(elementType) == ElementShape::Cube &&
        player.GetPlayTypeMode() == zt::PlayTypeMode::MovesHard && completedState != state) {
        completedState = state;
        player.LevelControl().SetElementRateType(LevelController::ElementRate::Normal);
    }
}

void TutorialRunner::CompleteByRemovedElement() {
    if (state == step(Easy::ItemRemoveTapElement)) {
        completedState = state;
        NextStep();
    }
}

void TutorialRunner::CompleteByResolvedPath() {
    if (!IsRunning()) {
        return;
    }
    switch (player.GetPlayTypeMode()) {
    case zt::PlayTypeMode::Time:
        if (state == step(Time::LimitedTime) || state == step(Time::GetPointsLevelUp) ||
            state == step(Time::RecoverTimeLevelUp) || state == step(Time::GetHighestScore)) {
            completedState = state;
        }
        break;
    case zt::PlayTypeMode::MovesHard:
        if (state == step(Hard::GetHighestScore)) {
            completedState = state;
        }
        break;
    case zt::PlayTypeMode::MovesEasy:
        // A player who runs short of moves is moved past the double combo and the item lesson.
        if (player.LevelControl().MovesCount() <= MovesToSkipCombo2) {
            SkipStep(step(Easy::Combo2Dot));
        }
        if (player.LevelControl().MovesCount() <= MovesToSkipItemLesson) {
            SkipStep(step(Easy::ItemRemoveTapElement));
        }
        if (state >= step(Easy::ExplainLevelUp) && state <= step(Easy::GetHighestScore)) {
            completedState = state;
        }
        break;
    case zt::PlayTypeMode::None:
        break;
    }
    passStepWithoutExample();
    exampleSetAside = false;
    NextStep();
}

void TutorialRunner::passStepWithoutExample() {
    if (!IsTracingTutorialStep(player.GetPlayTypeMode(), state) || completedState == state ||
        searchedStep != state || exampleOnBoard) {
        return;
    }
    movesWithoutExample += 1;
    if (movesWithoutExample < MovesToPassAStepWithoutExample) {
        return;
    }
    platform::Log("PlayerData: tutorial step " + std::to_string(state) + " passed after " +
                  std::to_string(movesWithoutExample) + " moves on boards without its path");
    completedState = state;
    if (player.GetPlayTypeMode() == zt::PlayTypeMode::MovesHard) {
        // As when the cube step is done by tracing a cube.
        player.LevelControl().SetElementRateType(LevelController::ElementRate::Normal);
    }
}

void TutorialRunner::NextStep() {
    if (!IsRunning() || manager == nullptr) {
        return;
    }
    const std::int32_t c = completedState;
    if (player.GetPlayTypeMode() == zt::PlayTypeMode::MovesEasy) {
        switch (c) {
        case step(Easy::Combo2Dot):
            // The remove-element lesson must be affordable.
            if (UICoinsController* coins = player.World().FindComponent<UICoinsController>();
                coins != nullptr && coins->CurrentCoins() < TutorialCoins) {
                coins->AddCoinsForTutorial(TutorialCoins - coins->CurrentCoins());
            }
            manager->ShowTapHere(step(Easy::ItemRemoveElement), player.GetPlayMode());
            break;
        case step(Easy::ItemRemoveElement):
            manager->HideTapHere();
            manager->ShowTapHere(step(Easy::ItemRemoveConfirm), player.GetPlayMode());
            break;
        case step(Easy::ItemRemoveTapElement):
            manager->HideTapHere();
            manager->ShowLineRect(1.0f);
            break;
        case step(Easy::ExplainLevelUp):
            manager->HideLineRect();
            manager->ShowTapHere(step(Easy::ExplainLevelUpBonus), player.GetPlayMode());
            break;
        case step(Easy::ExplainLevelUpBonus):
            manager->HideTapHere();
            break;
        default:
            break;
        }
    } else if (player.GetPlayTypeMode() == zt::PlayTypeMode::Time) {
        switch (c) {
        case step(Time::MakeCombo):
            manager->ShowTapHere(step(Time::GetPointsLevelUp), player.GetPlayMode());
            break;
        case step(Time::GetPointsLevelUp):
            manager->HideTapHere();
            manager->ShowTapHere(step(Time::RecoverTimeLevelUp), player.GetPlayMode());
            break;
        case step(Time::RecoverTimeLevelUp):
            manager->HideTapHere();
            break;
        default:
            break;
        }
    }
    completed(c);
}

void TutorialRunner::completed(std::int32_t completedStep) {
    if (!IsRunning() || manager == nullptr) {
        return;
    }
    if (message != nullptr) {
        message->ClearMessage();
    }
    if (player.displays.pathScore != nullptr) {
        player.displays.pathScore->CanDisplay(true);
    }
    // In automatic play the tracer's line is its move in progress, cleared by the move itself.
    AutoTraceController* autoTraceController = player.GetAutoTraceController();
    if (autoTraceController != nullptr && player.GetAutoPlay() != zt::AutoPlay::Auto) {
        autoTraceController->ClearLine();
    }
    state = manager->CompleteTutorial(completedStep);
    switch (player.GetPlayTypeMode()) {
    case zt::PlayTypeMode::Time:
        if (state > LastShownTimeStep || state == End) {
            return;
        }
        SetMessage(state != step(Time::MakeCombo));
        // The bar stands still while the player reads; the next touch starts it again.
        if (player.displays.timeBar != nullptr) {
            player.displays.timeBar->TimeBarStopForTutorial();
        }
        break;
    case zt::PlayTypeMode::MovesHard:
        if (state > LastShownMovesStep || state == End) {
            return;
        }
        SetMessage(state != step(Hard::MakeCube) && state != step(Hard::SameColor3Cube));
        break;
    case zt::PlayTypeMode::MovesEasy:
        if (state > LastShownMovesStep || state == End) {
            return;
        }
        if (state >= step(Easy::ItemRemoveElement)) {
            SetMessage(true);
            player.LevelControl().SetElementRateType(LevelController::ElementRate::Normal);
        } else {
            SetMessage(false);
        }
        break;
    case zt::PlayTypeMode::None:
        return;
    }
    if (player.displays.pathScore != nullptr) {
        player.displays.pathScore->CanDisplay(false);
    }
}

bool TutorialRunner::SearchExample(std::int32_t tutorialStatus) {
    MatrixData& matrix = player.Matrix();
    const bool found = matrix.SearchTutorialPath(matrix, tutorialStatus, player.GetPlayType(),
                                                 player.GetPlayMode());
    if (tutorialStatus != searchedStep) {
        searchedStep = tutorialStatus;
        movesWithoutExample = 0;
    }
    exampleOnBoard = found;
    if (found) {
        movesWithoutExample = 0;
    }
    const bool noCubes = !found && player.GetPlayTypeMode() == zt::PlayTypeMode::MovesHard &&
                         tutorialStatus == step(Hard::SameColor3Cube);
    if (manager != nullptr) {
        manager->SetNotFoundPath(noCubes);
    }
    if (noCubes) {
        (void)matrix.SearchTutorialPath(matrix, step(Hard::MakeCube), player.GetPlayType(),
                                        player.GetPlayMode());
    } else if (!found && matrix.SearchBestPath(matrix, PlayerData::SearchDepth) &&
               !matrix.BestPath.empty()) {
        // A step whose own example is not on this board still shows a path to trace, the
        // board's best, so the player sees what to do; the step passes after moves as before.
        matrix.TutorialPath = matrix.BestPath.front();
    }
    return found;
}

// The tracing steps show an example on the board; its message follows once it has been drawn.
// In automatic play the game traces the example itself (autoPlayTutorialStep).
void TutorialRunner::ShowPath(std::int32_t tutorialStatus) {
    const zt::PlayTypeMode playTypeMode = player.GetPlayTypeMode();
    if (!IsRunning() || manager == nullptr ||
        !IsTracingTutorialStep(playTypeMode, tutorialStatus)) {
        return;
    }
    if (player.GetAutoPlay() == zt::AutoPlay::Auto) {
        player.showAutoTutorialExample();
        return;
    }
    exampleSetAside = false;
    exampleRedrawn = false;
    (void)SearchExample(tutorialStatus);
    AutoTraceController* autoTraceController = player.GetAutoTraceController();
    if (!player.Matrix().TutorialPath.PathList.empty() && autoTraceController != nullptr) {
        autoTraceController->SetSwipeTutorialDataList(player.GetPlayType());
        return;
    }
    SetMessage(true);
}

void TutorialRunner::OnGameStatus(GameStatus status) {
    if (manager != nullptr) {
        manager->SetGuidanceCovered(status == GameStatus::Pause || status == GameStatus::LevelUp ||
                                    status == GameStatus::GameOver ||
                                    status == GameStatus::GameEnd);
    }
}

void TutorialRunner::OnTraceBegun() {
    AutoTraceController* tracer = player.GetAutoTraceController();
    if (!IsRunning() || player.GetAutoPlay() == zt::AutoPlay::Auto || tracer == nullptr ||
        tracer->TraceMode != AutoTraceController::AutoTraceMode::Tutorial) {
        return;
    }
    tracer->ClearLine();
    exampleSetAside = true;
    exampleRedrawn = false;
    if (!messageStands()) {
        SetMessage(true);
    }
}

void TutorialRunner::OnTraceCancelled() {
    AutoTraceController* tracer = player.GetAutoTraceController();
    if (!exampleSetAside || !IsRunning() || tracer == nullptr ||
        !IsTracingTutorialStep(player.GetPlayTypeMode(), state) ||
        player.Matrix().TutorialPath.PathList.empty()) {
        return;
    }
    exampleSetAside = false;
    exampleRedrawn = true;
    tracer->SetSwipeTutorialDataList(player.GetPlayType());
}

} // namespace zt
