// The level-up sequences of both modes and the game-over sequence.

#include "autotrace/TutorialManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "platform/Log.h"
#include "play/GameOverLedger.h"
#include "play/ILevelUpWindow.h"
#include "play/PlayerData.h"
#include "play/TimeBarController.h"
#include "play/UICoinsController.h"
#include "presentation/CircleSliderController.h"
#include "presentation/LevelBarController.h"
#include "presentation/ThemeTemplates.h"
#include "presentation/UILevelController.h"
#include "presentation/UIMovesController.h"
#include "presentation/UIScoreController.h"
#include "services/AchievementInfo.h"

namespace zt {
namespace {

// Carries the game over a passed level and through its end. In moves mode a routine waits before
// it advances the level, while time mode advances at once and hands the leftover points to the
// level bar. Both first check that the game is not recorded as over and that a path is left, then
// pay a bonus, open the level-up window and announce LevelUp. The end starts in
// createGameOverScreen, which saves and logs once, then starts a routine that gathers the results
// after a pause and gives them to the screen.
constexpr float GameOverWaitTimeMode = 1.2f;
constexpr float GameOverWaitMovesMode = 0.7f;
// A time-mode level-up refills the whole bar (capped at its full time).
constexpr float LevelUpTimeBonusSeconds = 60.0f;
constexpr std::int32_t BonusCoinsPerLevel = 10;

} // namespace

// The game is recorded as over when the saved-game record says so (a game restored already
// over, or one saved during its game-over sequence).
bool PlayerData::isRecordedAsOver() const {
    const std::int32_t status = gameDataInstance->Data.Status;
    return status == ToInt(GameStatus::GameOver) || status == ToInt(GameStatus::GameEnd);
}

bool PlayerData::isGameOverSettled() const {
    return IsGameOverSettled(*configDataInstance, GameOverNumber(gameDataInstance->Data));
}

void PlayerData::GiveUpSavedGame() {
    savedGame.GiveUp();
}

// The search's result is taken as true when a path exists, in spite of that method's name. The row
// and column are needed for the call and not read afterwards.
bool PlayerData::hasPlayablePath() {
    int row = 0;
    int col = 0;
    return matrix->CheckNoMoreMove(matrix->Element, row, col);
}

engine::Routine PlayerData::WaitAndLevelUp(float waitTime) {
    co_await engine::WaitSeconds(waitTime);
    if (isRecordedAsOver() || !hasPlayablePath()) {
        co_return;
    }
    const std::int32_t points = levelControl->GetLevelUpBonus();
    if (displays.score != nullptr) {
        displays.score->AddScore(points);
    }
    playLog.Send(PlayLogUploader::Record::LevelUp, *this);
    showLevelUpWindow(levelControl->CurrentLevelCount() + 1, points);
    levelControl->GoToNextLevel();
    if (displays.moves != nullptr) {
        displays.moves->SetGoalValue(levelControl->PullMovesValueEachLevel());
    }
    if (displays.level != nullptr) {
        displays.level->SetGoalValue(levelControl->CurrentLevelCount());
    }
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        if (CircleSliderController* slider = displays.goalSliders[static_cast<std::size_t>(c)]) {
            slider->SetGoalValue(
                levelControl->PullSliderValueEachLevel(static_cast<ColorInfo::ColorType>(c)));
        }
    }
    // The status is LevelUp already; the listeners hear it once more.
    broadcastToGameController(GameStatus::LevelUp);
    setAchievementLevel(playTypeMode, levelControl->CurrentLevelCount());
}

void PlayerData::WaitAndLevelUpTime(std::int32_t points) {
    if (isRecordedAsOver() || !hasPlayablePath()) {
        return;
    }
    if (displays.timeBar != nullptr) {
        displays.timeBar->AddTime(LevelUpTimeBonusSeconds);
    }
    playLog.Send(PlayLogUploader::Record::LevelUp, *this);
    const std::int32_t rest = levelControl->GoToNextLevelTime(points);
    if (displays.level != nullptr) {
        displays.level->SetGoalValue(levelControl->CurrentLevelCount());
    }
    const std::int32_t bonus = levelControl->GetLevelUpBonusTime();
    if (displays.score != nullptr) {
        displays.score->AddScore(bonus);
    }
    showLevelUpWindow(levelControl->CurrentLevelCount(), bonus);
    if (displays.levelBar != nullptr) {
        displays.levelBar->SetGoalLevelValue(levelControl->PullLevelVarValueEachLevel(), rest);
    }
    broadcastToGameController(GameStatus::LevelUp);
    setAchievementLevel(playTypeMode, levelControl->CurrentLevelCount());
}

void PlayerData::showLevelUpWindow(std::int32_t levelCount, std::int32_t score) {
    const char* part = IsTimeMode() ? "/UI/LevelUpTime" : "/UI/LevelUp";
    engine::SceneObject* window =
        InstantiateThemeTemplate(World(), themeId, part, displays.canvas, false);
    ILevelUpWindow* controller =
        window != nullptr ? window->GetComponent<ILevelUpWindow>() : nullptr;
    if (controller == nullptr) {
        // Only the window returns the game to play; without one the game would stay in LevelUp.
        platform::Log("PlayerData: no level-up window; play goes on at once");
        if (window != nullptr) {
            window->Destroy();
        }
        broadcastToGameController(GameStatus::Playing);
        return;
    }
    controller->Initialize(playMode, score, levelCount);
}

void PlayerData::setAchievementCombo(zt::PlayTypeMode, std::int32_t combo,
                                     std::int32_t elementType) {
    MarkComboAchievement(*configDataInstance, combo, elementType);
}

void PlayerData::setAchievementLevel(zt::PlayTypeMode mode, std::int32_t level) {
    MarkLevelAchievements(*configDataInstance, mode, level);
}

void PlayerData::createGameOverScreen() {
    if (isCreateGameOverScreen) {
        return;
    }
    isCreateGameOverScreen = true;
    playLog.Send(PlayLogUploader::Record::GameOver, *this);
    clock.StopPlaying();
    savedGame.StoreGameOver();
    (void)configDataInstance->SaveBackUpData();
    // A game over shown again after a restart stored its tutorial's end already; the saved
    // game's step would undo it.
    if (!isGameOverSettled()) {
        configDataInstance->SetTutorialStatus(playType, playMode, tutorial.State(),
                                              tutorial.CompletedState());
    }
    // The tutorial's guidance hangs on the canvas the game-over screen comes to: it goes first.
    if (TutorialManager* manager = tutorial.Manager()) {
        manager->HideTapHere();
        manager->HideLineRect();
        manager->HideLineArrow();
    }
    matrix->BackupElementDataForSnapshot();
    gameOverRoutine =
        StartRoutine(WaitAndGameOver(IsTimeMode() ? GameOverWaitTimeMode : GameOverWaitMovesMode));
}

engine::Routine PlayerData::WaitAndGameOver(float waitTime) {
    co_await engine::WaitSeconds(waitTime);

    results = GameOverResults{};
    results.Score = CurrentScore();
    results.LevelCount = levelControl->CurrentLevelCount();
    // The coins of the game in progress are the display's; the stored balance stands in
    // without one.
    engine::SceneObject* coinsObject = World().FindWithTag("UICoins");
    const UICoinsController* coins =
        coinsObject != nullptr ? coinsObject->GetComponent<UICoinsController>() : nullptr;
    results.Coins = coins != nullptr ? coins->CurrentCoins() : configDataInstance->GetCoin();
    results.BonusCoins = levelControl->CurrentLevelCount() * BonusCoinsPerLevel;
    results.GameOverNumber = GameOverNumber(gameDataInstance->Data);
    // Shown again after a restart: what it paid is in the stored balance, and it pays no more.
    results.IsResume = isGameOverSettled();
    if (results.IsResume) {
        results.Coins = configDataInstance->GetCoin();
        results.BonusCoins = 0;
    }
    if (!IsTimeMode()) {
        results.Moves = levelControl->MovesCount();
    }
    results.PlayTypeMode = playTypeMode;
    results.TutorialState = tutorial.State();
    results.CompletedTutorialState = tutorial.CompletedState();
    results.PlayTime = clock.PlayTime();
    results.MaxElementNumber = maxElementNumber;
    results.MaxElemetType = maxElementType;
    if (!IsTimeMode()) {
        for (int c = 0; c < ColorInfo::ColorCount; ++c) {
            results.Slider[static_cast<std::size_t>(c)] =
                levelControl->PullSliderValueEachLevel(static_cast<ColorInfo::ColorType>(c));
        }
    }
    if (reasonOfGameover == Reason::NoMovesCount) {
        results.ReasonKey = "GameOver_NoMoreMovesCount";
    } else if (reasonOfGameover == Reason::NoMoreMoves) {
        results.ReasonKey = "GameOver_NoMoreMoves";
    } else if (reasonOfGameover == Reason::OverTheTimeLimit) {
        results.ReasonKey = "GameOver_TimeUp";
    }
    results.Player = this;

    engine::SceneObject* screen =
        InstantiateThemeTemplate(World(), themeId, "/UI/GameOver", displays.canvas, false);
    if (screen == nullptr) {
        co_return;
    }
    displays.gameOverScreen = MakeHandle(*screen);
    if (IGameOverScreen* receiver = screen->GetComponent<IGameOverScreen>()) {
        receiver->ReceiveResults(results);
    } else {
        platform::Log("PlayerData: the game-over template has no game-over screen");
    }
}

} // namespace zt
