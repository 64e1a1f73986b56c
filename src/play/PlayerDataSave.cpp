// Saving the game in progress when the app leaves the foreground or quits, and the daily coins
// of an absence. A phone call must never cost a game: everything needed to go on is written to
// the saved-game record, which the next build of the game scene restores.

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"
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
    use(object.AddComponent<NotifyAndroid>());
    object.Destroy();
}

} // namespace

void PlayerData::OnApplicationPause(bool paused) {
    saveGameData(paused);
}

void PlayerData::OnApplicationQuit() {
    saveGameData(true);
}

void PlayerData::saveGameData(bool pauseStatus) {
    if (pauseStatus) {
        // Before the game has first run the interval is not fixed yet; plan with the one in
        // force rather than a notice that fires at once.
        std::int64_t delay = clock.PauseDuration();
        if (delay <= 0 && configDataInstance != nullptr) {
            delay = platform::SystemTime::GetPlayTimeDuration(configDataInstance->AllCountPlay());
        }
        withNotification(World(), [&](NotifyAndroid& notify) {
            notify.SetNotification(UiText("NF_Message_GotCoins"), UiText("NF_Message_PlayGetCoins"),
                                   clampToInt32(delay));
        });
    } else {
        withNotification(World(), [](NotifyAndroid& notify) { notify.SetCancelAll(); });
        notificationAddCoins(gameStatus);
    }

    if (gameStatus == GameStatus::Loading || gameStatus == GameStatus::Start) {
        return; // nothing is saved before the game has entered play
    }
    if (!pauseStatus) {
        platform::Log("PlayerData: back in front; the saved game stays until the next pause");
        return;
    }
    if (gameDataInstance == nullptr || configDataInstance == nullptr) {
        platform::Log("PlayerData: no record controllers; the game is not saved");
        return;
    }

    UICoinsController* coins = coinsDisplay(World());

    // The hint is shown again on a restored board. A game that is over, or that holds a paid
    // remove, keeps its own status: restoring those in play would leave a finished game
    // playable with nothing to trace, or lose the remove that was paid for.
    GameStatus status = gameStatus;
    if (usedHint && status != GameStatus::GameOver && status != GameStatus::GameEnd &&
        status != GameStatus::ItemRemoveElement) {
        status = GameStatus::ItemHint;
    }
    std::int32_t tutorialStep = tutorial.State();
    std::int32_t compTutorial = tutorial.CompletedState();
    if (GetPlayTypeMode() == zt::PlayTypeMode::MovesEasy && tutorialStep >= FirstItemTutorialStep &&
        tutorialStep <= LastItemTutorialStep) {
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
    if (IsTimeMode()) {
        if (displays.timeBar != nullptr) {
            restOfTime = displays.timeBar->GetElapsedTime();
        }
        sliderValue[0] = levelControl->GetLevelBarValue();
    } else {
        // In a level-up wait the moves have been refilled for the level-up already; the moves
        // left at the end of the path are what its bonus pays for, so those are kept, and the
        // restore finishes the level-up from them.
        movesCount = IsLevelUpPending() ? levelControl->LevelUpBonusMovesCount()
                                        : levelControl->MovesCount();
        for (std::size_t c = 0; c < sliderValue.size(); ++c) {
            sliderValue[c] =
                levelControl->PullSliderValueEachLevel(static_cast<ColorInfo::ColorType>(c));
        }
    }
    std::array<std::int32_t, GameData::kUsedItemsEntries> usedItems{};
    std::int32_t coinCount = configDataInstance->GetCoin();
    if (coins != nullptr) {
        coinCount = coins->CurrentCoins();
        const auto& counts = coins->UsedItemsCount();
        std::copy_n(counts.begin(), std::min(counts.size(), usedItems.size()), usedItems.begin());
    }

    const bool saved = gameDataInstance->SaveData(
        *matrix, SceneId::Game, playType, playMode, status, ToInt(reasonOfGameover),
        levelControl->CurrentLevelCount(), CurrentScore(), autoPlay, tutorialStep, compTutorial,
        coinCount, movesCount, restOfTime, sliderValue, usedItems, matrix->SnapShotPoints(),
        maxElementNumber, maxElementType, configDataInstance->Data.Achieve,
        platform::SystemTime::Now(), clock.PauseDuration());
    if (!saved) {
        platform::Log("PlayerData: the game could not be saved");
    }
}

void PlayerData::restoreCoins(bool withItemCounts) {
    UICoinsController* coins = coinsDisplay(World());
    if (coins == nullptr) {
        platform::Log("PlayerData: no coins display tagged UICoins");
        return;
    }
    const GameData& saved = gameDataInstance->Data;
    coins->SetCurrentCoins(saved.Coins >= 0 ? saved.Coins : configDataInstance->GetCoin());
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

void PlayerData::notificationAddCoins(GameStatus status) {
    if (gameDataInstance == nullptr || configDataInstance == nullptr) {
        return;
    }
    GameData& record = gameDataInstance->Data;
    if (record.EndTime <= 0) {
        return;
    }
    const std::int64_t threshold = record.Duration != 0 ? record.Duration : clock.PauseDuration();
    const std::int64_t absence = platform::SystemTime::Now() - record.EndTime;
    if (absence < threshold) {
        return; // a clock set backwards gives a negative absence: no coins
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
    if (UICoinsController* coins = coinsDisplay(World())) {
        coins->WaitAddCoins(DailyCoins);
    }
    configDataInstance->AddCoin(DailyCoins);
    configDataInstance->GotCoin();
    if (!configDataInstance->SaveData()) {
        platform::Log("PlayerData: the daily coins could not be stored");
    }
}

void PlayerData::showNotificationMessageWindow() {
    if (displays.canvas == nullptr) {
        platform::Log("PlayerData: no displays.canvas for the daily-coins message");
        return;
    }
    InstantiateThemeTemplate(World(), themeId, "/UI/NotificationMessage", displays.canvas);
}

} // namespace zt
