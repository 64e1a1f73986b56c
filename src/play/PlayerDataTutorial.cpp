// The running tutorial of a game: what the player completed, the moves from step to step, the
// example paths and the messages. The manager (TutorialManager) knows the order of the steps and
// owns the markers; this side decides when a step was completed and what follows it.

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
// BeginTouchScreen restarts the time bar only up to its own limit of step 4, so the two limits
// belong together: a bar stopped for a later step would not start again by that touch.
constexpr std::int32_t LastShownTimeStep = 4;

using Easy = TutorialManager::StatusMovesEasy;
using Hard = TutorialManager::StatusMovesHard;
using Time = TutorialManager::StatusTime;

// These overloads turn the steps of the three tutorials into the integer type of tutorialState.
// They are constexpr because TutorialNextStep uses them as case labels.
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
void PlayerData::initTutorial() {
    const GameData& saved = gameDataInstance->Data;
    tutorialState = configDataInstance->GetTutorialStatus(playType, playMode);
    completedTutorialState = configDataInstance->GetCompletedTutorialStatus(playType, playMode);
    // A tutorial stored as ended stays ended whatever the saved game holds, and no manager is
    // created. That is why the methods below check tutorialManager for null.
    if (tutorialState == End) {
        return;
    }
    engine::SceneObject& object = World().CreateObject("TutorialMgr");
    tutorialManager = &object.AddComponent<TutorialManager>();
    tutorialObject = MakeHandle(object);
    // -1 marks a saved game without a tutorial step. The saved step must be in place before Init,
    // which starts the manager from it.
    if (saved.Tutorial != -1) {
        tutorialState = saved.Tutorial;
    }
    tutorialManager->Init(playType, playMode, tutorialState);
    if (saved.CompTutorial != -1) {
        completedTutorialState = saved.CompTutorial;
    }
}

// When the game first runs: the step's message waits out of sight, and path scores stay off
// while the tutorial speaks.
void PlayerData::startTutorial() {
    if (!IsTutorialRunning() || tutorialManager == nullptr) {
        return;
    }
    if (engine::SceneObject* object = World().FindWithTag("TutorialMessage")) {
        tutorialMessage = object->GetComponent<UITutorialMessageController>();
    }
    if (tutorialMessage == nullptr) {
        platform::Log("PlayerData: no tutorial message tagged TutorialMessage; the tutorial "
                      "shows no text");
    }
    setTutorialMessage(false);
    if (displays.pathScore != nullptr) {
        displays.pathScore->CanDisplay(false);
    }
}

// Fetches the text from the manager, so the manager must already stand at the step the message is
// for. With show false the text is only made ready, and a later call with true brings it out.
void PlayerData::setTutorialMessage(bool show) {
    if (tutorialMessage == nullptr || tutorialManager == nullptr) {
        return;
    }
    tutorialMessage->SetMessage(tutorialManager->GetMessage(), false);
    if (show) {
        tutorialMessage->ShowMessage();
    }
}

void PlayerData::refreshTutorialMessageLanguage() {
    if (!IsTutorialRunning() || tutorialMessage == nullptr || tutorialManager == nullptr) {
        return;
    }
    // A message that is sliding counts as shown, so a change of language in the middle of the
    // movement does not treat it as hidden.
    const bool shown = tutorialMessage->IsShown() || tutorialMessage->IsSliding();
    tutorialMessage->SetMessage(tutorialManager->GetMessage(), shown);
}

// Only one delayed action can wait at a time. If one is due in 2 seconds and another is requested
// after 1, the first never runs.
void PlayerData::DelayTutorial(float waitTime, std::function<void()> action) {
    StopRoutine(tutorialRoutine);
    tutorialRoutine = StartRoutine(waitAndRunTutorial(waitTime, std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference could be
// gone by the time the wait is over.
engine::Routine PlayerData::waitAndRunTutorial(float waitTime, std::function<void()> action) {
    co_await engine::WaitSeconds(waitTime);
    // Calling an empty std::function would throw, so a delay without an action simply ends.
    if (action) {
        action();
    }
}

void PlayerData::DisplayNextTutorialMessage() {
    if (IsTutorialRunning()) {
        setTutorialMessage(true);
    }
}

// A report for any step but the current one is ignored, so a late or early one cannot change the
// progress. The step itself moves on only in TutorialNextStep.
void PlayerData::DidCompletedTutorial(std::int32_t currentStatus) {
    if (IsTutorialRunning() && currentStatus == tutorialState) {
        completedTutorialState = currentStatus;
    }
}

void PlayerData::SkipTutorialStep(std::int32_t currentTutorialStatus) {
    // Progress never goes backwards here, and repeated calls for the same step do nothing.
    // completeTutorialByResolvedPath relies on this, as it asks again after every path once moves
    // are short.
    if (!IsTutorialRunning() || completedTutorialState >= currentTutorialStatus) {
        return;
    }
    // The current and the completed step are set to the same value, so the next TutorialNextStep
    // carries on from the skipped step as if the player had done it.
    tutorialState = currentTutorialStatus;
    if (tutorialManager != nullptr) {
        tutorialManager->SkipStatus(currentTutorialStatus);
    }
    completedTutorialState = currentTutorialStatus;
    levelControl->SetElementRateType(LevelController::ElementRate::Normal);
}

// Called on each scoring of a trace, so a step can be marked while the finger is still down. The
// mark only takes effect when the path is resolved and TutorialNextStep runs.
void PlayerData::completeTutorialByCombo() {
    if (!IsTutorialRunning()) {
        return;
    }
    switch (playTypeMode) {
    case zt::PlayTypeMode::MovesEasy:
        // The first two steps want an exact count, the third a minimum: two combos complete
        // Combo2Dot but not Combo1Dot.
        if ((tutorialState == step(Easy::SameColor3Dot) && comboCount == 0) ||
            (tutorialState == step(Easy::Combo1Dot) && comboCount == 1) ||
            (tutorialState == step(Easy::Combo2Dot) && comboCount >= 2)) {
            completedTutorialState = tutorialState;
        }
        break;
    case zt::PlayTypeMode::MovesHard:
        if (tutorialState == step(Hard::MakeCube)) {
            completedTutorialState = tutorialState;
        }
        break;
    case zt::PlayTypeMode::Time:
        if (tutorialState == step(Time::MakeCombo) && comboCount >= 1) {
            completedTutorialState = tutorialState;
        }
        break;
    case zt::PlayTypeMode::None:
        break;
    }
}

// The last step of EndTouchScreen, after the score and the moves have been credited. It marks the
// steps that any resolved path completes, then lets the tutorial go on.
void PlayerData::completeTutorialByResolvedPath() {
    if (!IsTutorialRunning()) {
        return;
    }
    switch (playTypeMode) {
    case zt::PlayTypeMode::Time:
        if (tutorialState == step(Time::LimitedTime) ||
            tutorialState == step(Time::GetPointsLevelUp) ||
            tutorialState == step(Time::RecoverTimeLevelUp) ||
            tutorialState == step(Time::GetHighestScore)) {
            completedTutorialState = tutorialState;
        }
        break;
    case zt::PlayTypeMode::MovesHard:
        if (tutorialState == step(Hard::GetHighestScore)) {
            completedTutorialState = tutorialState;
        }
        break;
    case zt::PlayTypeMode::MovesEasy:
        // A player who runs short of moves is moved past the double combo and the item lesson.
        if (levelControl->MovesCount() <= MovesToSkipCombo2) {
            // With 8 or 7 moves left only this skip applies. With 6 or fewer the one below follows
            // it and carries the tutorial on past the item lesson too.
            SkipTutorialStep(step(Easy::Combo2Dot));
        }
        if (levelControl->MovesCount() <= MovesToSkipItemLesson) {
            SkipTutorialStep(step(Easy::ItemRemoveTapElement));
        }
        // Read after the skips, which may just have changed tutorialState.
        if (tutorialState >= step(Easy::ExplainLevelUp) &&
            tutorialState <= step(Easy::GetHighestScore)) {
            completedTutorialState = tutorialState;
        }
        break;
    case zt::PlayTypeMode::None:
        break;
    }
    TutorialNextStep();
}

// The switches go by the step just completed: they take away its marker and put up the one for
// what comes next. completedTutorial then moves the state itself.
void PlayerData::TutorialNextStep() {
    if (!IsTutorialRunning() || tutorialManager == nullptr) {
        return;
    }
    const std::int32_t c = completedTutorialState;
    if (playTypeMode == zt::PlayTypeMode::MovesEasy) {
        switch (c) {
        case step(Easy::Combo2Dot):
            // The remove-element lesson must be affordable.
            if (UICoinsController* coins = World().FindComponent<UICoinsController>();
                coins != nullptr && coins->CurrentCoins() < TutorialCoins) {
                // Tops up to the minimum instead of adding a fixed sum: 120 coins get 180 more,
                // and a repeated call at 300 adds nothing.
                coins->AddCoinsForTutorial(TutorialCoins - coins->CurrentCoins());
            }
            tutorialManager->ShowTapHere(step(Easy::ItemRemoveElement), playMode);
            break;
        case step(Easy::ItemRemoveElement):
            tutorialManager->HideTapHere();
            tutorialManager->ShowTapHere(step(Easy::ItemRemoveConfirm), playMode);
            break;
        case step(Easy::ItemRemoveTapElement):
            tutorialManager->HideTapHere();
            tutorialManager->ShowLineRect(1.0f);
            break;
        case step(Easy::ExplainLevelUp):
            tutorialManager->HideLineRect();
            tutorialManager->ShowTapHere(step(Easy::ExplainLevelUpBonus), playMode);
            break;
        case step(Easy::ExplainLevelUpBonus):
            tutorialManager->HideTapHere();
            break;
        default:
            break;
        }
    } else if (playTypeMode == zt::PlayTypeMode::Time) {
        switch (c) {
        case step(Time::MakeCombo):
            tutorialManager->ShowTapHere(step(Time::GetPointsLevelUp), playMode);
            break;
        case step(Time::GetPointsLevelUp):
            tutorialManager->HideTapHere();
            tutorialManager->ShowTapHere(step(Time::RecoverTimeLevelUp), playMode);
            break;
        case step(Time::RecoverTimeLevelUp):
            tutorialManager->HideTapHere();
            break;
        default:
            break;
        }
    }
    // Runs for every mode, also for the hard moves type, which has no markers to change here.
    completedTutorial(c);
}

void PlayerData::completedTutorial(std::int32_t completed) {
    if (!IsTutorialRunning() || tutorialManager == nullptr) {
        return;
    }
    if (tutorialMessage != nullptr) {
        tutorialMessage->ClearMessage();
    }
    if (displays.pathScore != nullptr) {
        displays.pathScore->CanDisplay(true);
    }
    // In automatic play the tracer's line is its move in progress, cleared by the move itself.
    if (autoTraceController != nullptr && autoPlay != zt::AutoPlay::Auto) {
        autoTraceController->ClearLine();
    }
    tutorialState = tutorialManager->CompleteTutorial(completed);
    switch (playTypeMode) {
    case zt::PlayTypeMode::Time:
        if (tutorialState > LastShownTimeStep || tutorialState == End) {
            return;
        }
        setTutorialMessage(tutorialState != step(Time::MakeCombo));
        // The bar stands still while the player reads; the next touch starts it again.
        if (displays.timeBar != nullptr) {
            displays.timeBar->TimeBarStopForTutorial();
        }
        break;
    case zt::PlayTypeMode::MovesHard:
        if (tutorialState > LastShownMovesStep || tutorialState == End) {
            return;
        }
        setTutorialMessage(tutorialState != step(Hard::MakeCube) &&
                           tutorialState != step(Hard::SameColor3Cube));
        break;
    case zt::PlayTypeMode::MovesEasy:
        if (tutorialState > LastShownMovesStep || tutorialState == End) {
            return;
        }
        if (tutorialState >= step(Easy::ItemRemoveElement)) {
            setTutorialMessage(true);
            levelControl->SetElementRateType(LevelController::ElementRate::Normal);
        } else {
            setTutorialMessage(false);
        }
        break;
    case zt::PlayTypeMode::None:
        return;
    }
    if (displays.pathScore != nullptr) {
        displays.pathScore->CanDisplay(false);
    }
}

// The tracing steps show an example on the board; its message follows once it has been drawn.
// In automatic play the game traces the example itself (autoPlayTutorialStep).
void PlayerData::getTutorialPath(std::int32_t tutorialStatus) {
    // WaitAndNewElements calls this after the refill, so the search below sees the full board.
    // Steps without an example leave here.
    if (!IsTutorialRunning() || tutorialManager == nullptr ||
        !IsTracingTutorialStep(playTypeMode, tutorialStatus)) {
        return;
    }
    if (autoPlay == zt::AutoPlay::Auto) {
        showAutoTutorialExample();
        return;
    }
    const bool found = matrix->SearchTutorialPath(*matrix, tutorialStatus, playType, playMode);
    if (found && autoTraceController != nullptr) {
        autoTraceController->SetSwipeTutorialDataList(playType);
        return;
    }
    // Reached when there is no example to draw, so the message need not wait for one. The flag
    // goes to the manager first because setTutorialMessage fetches the text from it. It tests
    // found again, since a path may exist while the tracer is missing.
    tutorialManager->SetNotFoundPath(playTypeMode == zt::PlayTypeMode::MovesHard &&
                                     tutorialStatus == step(Hard::SameColor3Cube) && !found);
    setTutorialMessage(true);
}

} // namespace zt
