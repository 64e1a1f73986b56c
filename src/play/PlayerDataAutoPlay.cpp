// Automatic play and the hint's tracer: the play controller creates the automatic tracer when
// the game first runs, and in automatic play asks it for one move after another. A move is
// traced through the same operations a finger uses, so it is scored and resolved like one.

#include "autotrace/AutoTraceController.h"
#include "autotrace/TutorialManager.h"
#include "autotrace/UITutorialMessageController.h"
#include "board/CellPlace.h"
#include "board/ColorInfo.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "play/PlayerData.h"
#include "play/PlayerDataTracePlayer.h"
#include "play/UICoinsController.h"
#include "play/UIPlayConfirm.h"
#include "services/SceneParameter.h"

#include <memory>

namespace zt {
namespace {

// The choice rule of the tracer.
constexpr std::int32_t AutoTraceRule = 2;
// How long automatic play waits before its first move, and between tries while the game is
// not in play.
constexpr float AutoTraceWait = 1.0f;
// Automatic play gives each new tutorial step this long on screen before it acts, as a player
// reads the message and looks where it points.
constexpr float AutoTutorialReadSeconds = 2.0f;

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
    autoTraceController->SetPlayer(std::make_unique<PlayerDataTracePlayer>(*this));
    autoTraceController->AIVersion = AutoTraceRule;
    autoTraceController->SetSkill(SkillTableOfId(SceneParameter::Instance().AutoPlaySkill()),
                                  levelControl->GetRandom().CurrentSeed());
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
    if (IsTutorialRunning() && tutorial.State() != autoTutorialStepRead) {
        autoTutorialStepRead = tutorial.State();
        showAutoTutorialExample();
        scheduleAutoTrace(AutoTutorialReadSeconds);
        return;
    }
    if (IsTutorialRunning() && autoPlayTutorialStep()) {
        return;
    }
    autoTraceBestPath();
}

void PlayerData::autoTraceBestPath() {
    autoBuyMoves();
    (void)matrix->SearchBestPath(*matrix, SearchDepth);
    autoTraceController->TraceMode = AutoTraceController::AutoTraceMode::TraceSwipe;
    autoTraceController->SetSwipeDataList(playType);
}

// With the last move coming and the level's goals nearly met, a person who knows the items
// buys two more moves rather than lose the level on its last path.
void PlayerData::autoBuyMoves() {
    const SkillModel& skill = autoTraceController->Skill();
    if (skill.items != ItemRule::MovesWhenGoalNear || IsTimeMode() || IsTutorialRunning() ||
        levelControl->MovesCount() != 1) {
        return;
    }
    std::int64_t missing = 0;
    std::int64_t goals = 0;
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        const auto colour = static_cast<ColorInfo::ColorType>(c);
        missing += levelControl->PullSliderValueEachLevel(colour);
        goals += levelControl->GetSliderGoalValue(colour);
    }
    if (missing <= 0 || static_cast<double>(missing) > skill.itemGoalNearShare * goals) {
        return;
    }
    auto* coins = World().FindComponent<UICoinsController>();
    auto* confirm = World().FindComponent<UIPlayConfirm>();
    if (coins == nullptr || confirm == nullptr) {
        return;
    }
    const auto item = UICoinsController::ItemType::AddMoves;
    if (coins->CurrentCoins() - coins->ItemPrice(item) < skill.itemCoinsReserve) {
        return;
    }
    (void)confirm->AddMovesButton();
}

// Automatic play follows a running tutorial as a player would: it traces the example of a
// tracing step (after showing its message) and works through the remove-element lesson where
// the markers point. Other steps are played with the best path.
// A tracing step's message, with the search that decides it (the hard tutorial says when the
// board has no cubes to join); shown unless it shows already.
bool PlayerData::showAutoTutorialExample() {
    const std::int32_t step = tutorial.State();
    if (!IsTracingTutorialStep(playTypeMode, step)) {
        return false;
    }
    const bool found = tutorial.SearchExample(step);
    const UITutorialMessageController* message = tutorial.Message();
    if (message == nullptr || !(message->IsShown() || message->IsSliding())) {
        tutorial.SetMessage(true);
    }
    return found;
}

bool PlayerData::autoPlayTutorialStep() {
    const std::int32_t step = tutorial.State();
    if (IsTracingTutorialStep(playTypeMode, step)) {
        if (!showAutoTutorialExample()) {
            return false;
        }
        autoTraceController->TraceTutorialPath();
        return true;
    }
    const bool itemLesson = playTypeMode == zt::PlayTypeMode::MovesEasy &&
                            step >= ToInt(TutorialManager::StatusMovesEasy::ItemRemoveElement) &&
                            step <= ToInt(TutorialManager::StatusMovesEasy::ItemRemoveTapElement);
    if (!itemLesson) {
        return false;
    }
    StopRoutine(autoTutorialRoutine);
    autoTutorialRoutine = StartRoutine(WaitAndAutoTutorialItem(AutoTraceWait));
    return true;
}

engine::Routine PlayerData::WaitAndAutoTutorialItem(float waitTime) {
    using Step = TutorialManager::StatusMovesEasy;
    co_await engine::WaitSeconds(waitTime);
    auto* confirm = World().FindComponent<UIPlayConfirm>();
    if (confirm != nullptr && tutorial.State() == ToInt(Step::ItemRemoveElement) &&
        gameStatus == GameStatus::Playing) {
        confirm->TapRemoveElementButton();
        co_await engine::WaitSeconds(waitTime);
    }
    if (confirm != nullptr && tutorial.State() == ToInt(Step::ItemRemoveConfirm) &&
        confirm->IsWindowUp()) {
        confirm->SetItemType(UIPlayConfirm::ItemButton::RemoveElement);
        confirm->TapOk();
        co_await engine::WaitSeconds(waitTime);
    }
    if (gameStatus == GameStatus::ItemRemoveElement) {
        // The piece the marker points at, or any piece when that cell is empty.
        const std::pair<int, int> target{UIPlayConfirm::TutorialRemoveRow,
                                         UIPlayConfirm::TutorialRemoveCol};
        for (int i = 0; i < RowMax * ColMax; ++i) {
            // The marked cell first, then every cell in row-major order.
            const CellPlace place =
                i == 0 ? CellPlace::FromRow1Col1(target.first, target.second)
                       : CellPlace::FromRow0Col0((i - 1) / ColMax, (i - 1) % ColMax);
            const int row = place.row1();
            const int col = place.col1();
            const ElementData& cell = CellAt(matrix->Element, place);
            if (cell.ElementType != ToInt(ElementType::None) &&
                BeginTouchScreen(row, col, cell.ElementType)) {
                EndTouchScreenForItemRemoveElement();
                broadcastToGameController(GameStatus::Playing);
                co_return; // the refill plays on
            }
        }
    }
    // The lesson could not be followed (no coins, a closed window): play on, and the tutorial
    // moves past the lesson when the moves run short.
    if (gameStatus == GameStatus::Playing) {
        autoTraceBestPath();
    } else {
        scheduleAutoTrace(AutoTraceWait);
    }
}

void PlayerData::relayToAutoTrace(GameStatus status) {
    if (autoPlay != zt::AutoPlay::Auto) {
        return;
    }
    if (engine::SceneObject* object = autoTraceObject.Get()) {
        object->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, status);
    }
}

void PlayerData::clearAutoTraceLine() {
    if (autoTraceController != nullptr && (usedHint || autoPlay == zt::AutoPlay::Auto)) {
        autoTraceController->ClearLine();
    }
}

} // namespace zt
