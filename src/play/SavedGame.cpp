#include "play/SavedGame.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"
#include "play/GameController.h"
#include "play/GameOverLedger.h"
#include "play/PlayerData.h"
#include "play/TimeBarController.h"
#include "play/UICoinsController.h"
#include "presentation/ThemeTemplates.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationComponent.h"
#include "services/UiServices.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace zt {
namespace {

// The daily coins of an absence.
constexpr std::int32_t DailyCoins = 100;

// The tutorial steps of the items on the easy moves type: a game paused there resumes at the
// step before them, so the tutorial can show the items again from the start.
constexpr std::int32_t FirstItemTutorialStep = 4;
constexpr std::int32_t LastItemTutorialStep = 5;
constexpr std::int32_t ResumedTutorialStep = 3;
constexpr std::int32_t ResumedCompletedTutorialStep = 2;

UICoinsController* coinsDisplay(engine::World& world) {
    engine::SceneObject* object = world.FindWithTag("UICoins");
    return object != nullptr ? object->GetComponent<UICoinsController>() : nullptr;
}

std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A notification component lives only for the step that needs it.
template <typename Use> void withNotification(engine::World& world, Use use) {
    engine::SceneObject& object = world.CreateObject("Notification");
    use(object.AddComponent<NotificationComponent>());
    object.Destroy();
}

// The wait before a level-up that was pending at the save opens its window on the restored
// board (the goal sliders have nothing left to count down).
constexpr float RestoredLevelUpWait = 0.5f;

bool saveAfterEveryMove = false;

} // namespace

void SetSaveAfterEveryMove(bool on) {
    saveAfterEveryMove = on;
}

void SavedGame::Save(bool pauseStatus) {
    if (pauseStatus) {
        // Before the game has first run the interval is not fixed yet; plan with the one in
        // force rather than a notice that fires at once.
        std::int64_t delay = player.clock.PauseDuration();
        if (delay <= 0 && player.configDataInstance != nullptr) {
            delay = platform::SystemTime::GetPlayTimeDuration(
                player.configDataInstance->AllCountPlay());
        }
        withNotification(player.World(), [&](NotificationComponent& notify) {
            notify.SetNotification(UiText("NF_Message_GotCoins"), UiText("NF_Message_PlayGetCoins"),
                                   clampToInt32(delay));
        });
    } else {
        withNotification(player.World(),
                         [](NotificationComponent& notify) { notify.SetCancelAll(); });
        GrantAbsenceCoins(player.gameStatus);
    }

    if (player.gameStatus == GameStatus::Loading || player.gameStatus == GameStatus::Start) {
        return; // nothing is saved before the game has entered play
    }
    if (!pauseStatus) {
        platform::Log("PlayerData: back in front; the saved game stays until the next pause");
        return;
    }
    // A game left on the pause screen is given up too (it says so with GameEnd).
    if (givenUp || player.gameStatus == GameStatus::GameEnd) {
        return;
    }
    if (!write(player.gameStatus, platform::SystemTime::Now(), player.clock.PauseDuration())) {
        platform::Log("PlayerData: the game could not be saved");
    }
}

void SavedGame::SaveMove() {
    if (!saveAfterEveryMove || givenUp || player.gameStatus == GameStatus::Loading ||
        player.gameStatus == GameStatus::Start || player.gameStatus == GameStatus::GameEnd) {
        return;
    }
    // Written as the pause writes it: a browser ended now comes back as from a pause.
    if (!write(player.gameStatus, platform::SystemTime::Now(), player.clock.PauseDuration())) {
        platform::Log("PlayerData: the move could not be saved");
    }
    if (player.configDataInstance != nullptr && !player.configDataInstance->SaveData()) {
        platform::Log("PlayerData: the settings could not be saved after the move");
    }
}

void SavedGame::StoreGameOver() {
    if (givenUp || player.gameDataInstance == nullptr || player.configDataInstance == nullptr) {
        return;
    }
    GameData& record = player.gameDataInstance->Data;
    if (GameOverNumber(record) == NoGameOverNumber) {
        SetGameOverNumber(record, NextGameOverNumber(*player.configDataInstance));
    }
    // The app has not left: an absence that pays daily coins is still measured from the last
    // time it did.
    if (!write(GameStatus::GameOver, record.EndTime, record.Duration)) {
        platform::Log("PlayerData: the game over could not be stored");
    }
}

void SavedGame::GiveUp() {
    givenUp = true;
    if (player.gameDataInstance != nullptr) {
        player.gameDataInstance->RemoveFile();
    }
}

bool SavedGame::write(GameStatus status, std::int64_t endTime, std::int64_t duration) {
    if (player.gameDataInstance == nullptr || player.configDataInstance == nullptr) {
        platform::Log("PlayerData: no record controllers; the game is not saved");
        return false;
    }

    UICoinsController* coins = coinsDisplay(player.World());
    const bool over = status == GameStatus::GameOver || status == GameStatus::GameEnd;

    // The hint is shown again on a restored board. A game that is over, or that holds a paid
    // remove, keeps its own status: restoring those in play would leave a finished game
    // playable with nothing to trace, or lose the remove that was paid for.
    if (player.usedHint && !over && status != GameStatus::ItemRemoveElement) {
        status = GameStatus::ItemHint;
    }
    std::int32_t tutorialStep = player.tutorial.State();
    std::int32_t compTutorial = player.tutorial.CompletedState();
    if (!over && player.GetPlayTypeMode() == zt::PlayTypeMode::MovesEasy &&
        tutorialStep >= FirstItemTutorialStep && tutorialStep <= LastItemTutorialStep) {
        tutorialStep = ResumedTutorialStep;
        compTutorial = ResumedCompletedTutorialStep;
        status = GameStatus::Playing;
        if (coins != nullptr) {
            coins->SetUsedItemsCount(UICoinsController::ItemType::Remove, 0);
        }
    }

    std::int32_t movesCount = 0;
    std::int32_t restOfTime = 0;
    std::array<std::int32_t, GameData::kSliderEntries> sliderValue{};
    if (player.IsTimeMode()) {
        if (player.displays.timeBar != nullptr) {
            restOfTime = player.displays.timeBar->GetElapsedTime();
        }
        sliderValue[0] = player.levelControl->GetLevelBarValue();
    } else {
        // In a level-up wait the moves have been refilled for the level-up already; the moves
        // left at the end of the path are what its bonus pays for, so those are kept, and the
        // restore finishes the level-up from them.
        movesCount = player.IsLevelUpPending() ? player.levelControl->LevelUpBonusMovesCount()
                                               : player.levelControl->MovesCount();
        for (std::size_t c = 0; c < sliderValue.size(); ++c) {
            sliderValue[c] =
                player.levelControl->PullSliderValueEachLevel(static_cast<ColorInfo::ColorType>(c));
        }
    }
    std::array<std::int32_t, GameData::kUsedItemsEntries> usedItems{};
    std::int32_t coinCount = player.configDataInstance->GetCoin();
    if (coins != nullptr) {
        coinCount = coins->CurrentCoins();
        const auto& counts = coins->UsedItemsCount();
        std::copy_n(counts.begin(), std::min(counts.size(), usedItems.size()), usedItems.begin());
    }

    const bool saved = player.gameDataInstance->SaveData(
        *player.matrix, SceneId::Game, player.playType, player.playMode, status,
        ToInt(player.reasonOfGameover), player.levelControl->CurrentLevelCount(),
        player.CurrentScore(), player.autoPlay, tutorialStep, compTutorial, coinCount, movesCount,
        restOfTime, sliderValue, usedItems, player.matrix->SnapShotPoints(),
        player.maxElementNumber, player.maxElementType, player.configDataInstance->Data.Achieve,
        endTime, duration);
    return saved;
}

void SavedGame::RestoreCoins(bool withItemCounts) {
    UICoinsController* coins = coinsDisplay(player.World());
    if (coins == nullptr) {
        platform::Log("PlayerData: no coins display tagged UICoins");
        return;
    }
    const GameData& saved = player.gameDataInstance->Data;
    coins->SetCurrentCoins(saved.Coins >= 0 ? saved.Coins : player.configDataInstance->GetCoin());
    if (!withItemCounts) {
        return;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(ItemKinds); ++i) {
        if (saved.UsedItemsCount[i] >= 0) {
            coins->SetUsedItemsCount(static_cast<UICoinsController::ItemType>(i),
                                     saved.UsedItemsCount[i]);
        }
    }
}

void SavedGame::GrantAbsenceCoins(GameStatus status) {
    if (player.gameDataInstance == nullptr || player.configDataInstance == nullptr) {
        return;
    }
    GameData& record = player.gameDataInstance->Data;
    if (record.EndTime <= 0) {
        return;
    }
    const std::int64_t threshold =
        record.Duration != 0 ? record.Duration : player.clock.PauseDuration();
    const std::int64_t absence = platform::SystemTime::Now() - record.EndTime;
    if (absence < threshold) {
        return; // a player.clock set backwards gives a negative absence: no coins
    }
    // One absence brings coins once: the record stays in memory after the file is gone, and a
    // later return without a new save must not count the same absence again.
    record.EndTime = 0;
    AnalyticsManager::GetNotificationCoins(threshold);
    if (status == GameStatus::GameOver || status == GameStatus::GameEnd) {
        notificationIsGameOver = true; // the game-over screen grants them with its own window
        return;
    }
    showNotificationMessageWindow();
    if (UICoinsController* coins = coinsDisplay(player.World())) {
        coins->WaitAddCoins(DailyCoins);
    }
    player.configDataInstance->AddCoin(DailyCoins);
    player.configDataInstance->GotCoin();
    if (!player.configDataInstance->SaveData()) {
        platform::Log("PlayerData: the daily coins could not be stored");
    }
}

void SavedGame::showNotificationMessageWindow() {
    if (player.displays.canvas == nullptr) {
        platform::Log("PlayerData: no player.displays.canvas for the daily-coins message");
        return;
    }
    InstantiateThemeTemplate(player.World(), player.themeId, "/UI/NotificationMessage",
                             player.displays.canvas);
}

// Whether the game was saved in a moves-mode level-up wait: the goals are all met and the
// level has not gone up yet (once it has, the next level's goals are open). The status does
// not tell: a removal that meets the goals is back in play while its level-up waits.
bool SavedGame::isLevelUpPendingAtSave() const {
    const GameData& saved = player.gameDataInstance->Data;
    return player.playMode == PlayMode::MovesMode && saved.Status != ToInt(GameStatus::GameOver) &&
           saved.Status != ToInt(GameStatus::GameEnd) &&
           std::all_of(saved.SliderValue.begin(), saved.SliderValue.end(),
                       [](std::int32_t missing) { return missing == 0; });
}

// The saved status decides how the game enters play. A game saved in the middle of a turn
// ends that turn first, as it would have ended: the board was refilled at its creation; then
// the turn's game-over test, or the level-up its path earned.
void SavedGame::RestoreStatus() {
    isGameOverResume = false;
    const GameData& saved = player.gameDataInstance->Data;
    const std::int32_t score = saved.Score;
    const auto savedStatus = static_cast<GameStatus>(saved.Status);
    const bool levelUpPending = isLevelUpPendingAtSave();
    if (levelUpPending) {
        // The saved moves are those left when the goals were met; the level-up refills them
        // and pays its bonus for them, exactly as at the end of that path.
        player.levelControl->CanLevelUp();
    }
    if (savedStatus != GameStatus::GameOver && savedStatus != GameStatus::GameEnd &&
        player.IsGameOver()) {
        if (player.IsTimeMode()) {
            player.displays.RemoveCountDown();
        }
        restartGameScreen();
        player.broadcastToGameController(GameStatus::GameOver);
        player.createGameOverScreen();
        return;
    }
    if (levelUpPending) {
        restartGameScreen();
        player.broadcastToGameController(GameStatus::LevelUp);
        player.StopRoutine(player.levelUpRoutine);
        player.levelUpRoutine = player.StartRoutine(player.WaitAndLevelUp(RestoredLevelUpWait));
        return;
    }
    switch (savedStatus) {
    case GameStatus::Pause:
        restartPauseScreen(score);
        break;
    case GameStatus::GameOver:
    case GameStatus::GameEnd:
        // A game saved over has ended, whatever its counts say (a time game's bar keeps a second
        // it never had): it only shows its game-over screen again.
        player.broadcastToGameController(GameStatus::GameOver);
        isGameOverResume = true;
        if (player.IsTimeMode()) {
            player.displays.RemoveCountDown();
        }
        player.createGameOverScreen();
        break;
    case GameStatus::ItemRemoveElement:
        player.gameStatus = GameStatus::Playing;
        if (player.gameCtrl != nullptr) {
            player.gameCtrl->SetGameStatus(GameStatus::Playing);
            player.gameCtrl->TapRemoveElementButton();
        }
        break;
    case GameStatus::ItemHint:
        player.gameStatus = GameStatus::Playing;
        if (player.gameCtrl != nullptr) {
            player.gameCtrl->SetGameStatus(GameStatus::Playing);
        }
        player.itemHint(GameStatus::Playing, GameStatus::ItemHint);
        break;
    default:
        if (player.IsTimeMode() && (score > 0 || saved.RestOfTime != -1)) {
            restartPauseScreen(score);
        } else {
            restartGameScreen();
        }
        break;
    }
}

void SavedGame::restartGameScreen() {
    player.gameStatus = GameStatus::Playing;
    player.broadcastToGameController(player.gameStatus);
}

void SavedGame::restartPauseScreen(std::int32_t score) {
    if (player.IsTimeMode() && (score > 0 || player.gameDataInstance->Data.RestOfTime != -1)) {
        player.displays.RemoveCountDown();
    }
    if (player.autoPlay == zt::AutoPlay::Auto && !player.displays.countDown) {
        // Nobody is there to tap the pause screen's resume button: the game goes on by itself.
        restartGameScreen();
        if (player.IsTimeMode() && player.displays.timeBar != nullptr) {
            player.displays.timeBar->TimeBarStart();
        }
        return;
    }
    player.gameStatus = GameStatus::Playing;
    if (player.gameCtrl != nullptr) {
        player.gameCtrl->SetGameStatus(GameStatus::Playing);
        player.gameCtrl->TapPauseButton();
    }
}

} // namespace zt
