// A game over is stored when it happens and what its screen pays is stored as it is paid: an app
// that closes on the game-over screen (or is killed there) comes back to that screen, with the
// coins it paid in the balance, nothing paid twice and no board to play; leaving it starts a new
// game whatever happens while the next scene loads.

#include "persistence/SaveFileKey.h"
#include "play/GameSceneFixture.h"
#include "play/TimeBarController.h"
#include "presentation/SceneParts.h"
#include "screens/UIGameOverController.h"
#include "screens/UIRewardVideo.h"
#include "services/AdController.h"
#include "services/UiServices.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::GameSceneFixture;
using test::WayOfPlaying;

ConfigDataController storedSettings() {
    ConfigDataController stored(platform::DataFolder(), std::string(SaveFileKey()));
    EXPECT_TRUE(stored.LoadData());
    return stored;
}

std::int32_t storedPlays(PlayTypeMode mode) {
    return storedSettings().GetCountPlay(ToInt(mode));
}

UIGameOverController* screenOf(GameSceneFixture& game) {
    return game.world->FindComponent<UIGameOverController>();
}

// Ends the game of the way of playing and waits until its screen has counted its coins up.
UIGameOverController* endGame(GameSceneFixture& game, WayOfPlaying way) {
    if (way.mode == PlayMode::TimeMode) {
        game.Seconds(4.0f); // the count-down
        TimeBarController* bar = game.Player().GetTimeBarController();
        EXPECT_NE(bar, nullptr);
        if (bar == nullptr) {
            return nullptr;
        }
        bar->Initialize(0.5f, 60);
        game.Seconds(2.0f);
    } else {
        game.Player().LevelControl().SetMovesCount(1);
        EXPECT_TRUE(game.TraceBestPath());
        game.Seconds(0.5f);
    }
    EXPECT_EQ(game.Player().GetGameStatus(), GameStatus::GameOver);
    game.Seconds(3.0f);
    return screenOf(game);
}

// Closes the app where it stands, as a phone does when the player swipes it away, and starts
// it again.
void closeAndStartAgain(GameSceneFixture& game, WayOfPlaying way) {
    game.AppEvent(engine::AppEvent::Quit);
    game.Rebuild(way);
}

// The film of a rewarded video, watched to its end.
void watchVideo(GameSceneFixture& game, UIGameOverController& screen) {
    screen.TapShowRewardVideo();
    game.Frames(1);
    ASSERT_NE(UIRewardVideo::Current(*game.world), nullptr);
    for (int frame = 0; UIRewardVideo::Current(*game.world) != nullptr; ++frame) {
        ASSERT_LT(frame, 2000) << "the film never ended";
        game.Frames(1);
    }
}

bool videoOffered(UIGameOverController& screen) {
    engine::SceneObject* button = screen.Object().FindChild("Panel/AdsButton");
    return button != nullptr && button->ActiveSelf();
}

TEST(GameOverRestart, ClosedOnItsScreenTheGameOverStandsAndPaysNothingTwice) {
    struct Case {
        const char* name;
        WayOfPlaying way;
        PlayTypeMode mode;
    };
    for (const Case& c : {Case{"moves", test::MovesEasy, PlayTypeMode::MovesEasy},
                          Case{"time", test::TimeGame, PlayTypeMode::Time}}) {
        SCOPED_TRACE(c.name);
        GameSceneFixture game;
        game.PrepareSettings(std::nullopt, 500);
        game.Build(c.way);
        UIGameOverController* screen = endGame(game, c.way);
        ASSERT_NE(screen, nullptr);
        const std::int32_t score = screen->Results().Score;
        const std::int32_t level = screen->Results().LevelCount;
        const std::int32_t paid = screen->SavedCoins();
        EXPECT_EQ(paid, 500 + 20 * level);
        // Stored while the screen still shows, before any button.
        EXPECT_EQ(storedSettings().GetCoin(), paid);
        EXPECT_EQ(storedPlays(c.mode), 1);

        closeAndStartAgain(game, c.way);
        EXPECT_EQ(game.Player().GetGameStatus(), GameStatus::GameOver);
        EXPECT_FALSE(game.Controller().IsPauseScreenOpen()) << "a finished game came back";
        game.Seconds(3.0f);
        screen = screenOf(game);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->Results().IsResume);
        EXPECT_EQ(screen->Results().Score, score);
        EXPECT_EQ(screen->Results().LevelCount, level);
        EXPECT_EQ(screen->SavedCoins(), paid);
        EXPECT_EQ(LabelText(screen->Object().FindChild("Panel/CoinsValue")), UiNumber(paid));
        EXPECT_EQ(storedSettings().GetCoin(), paid);
        EXPECT_EQ(storedPlays(c.mode), 1);
        EXPECT_EQ(game.Player().GetGameStatus(), GameStatus::GameOver);

        screen->TapMenuButton();
        EXPECT_EQ(storedSettings().GetCoin(), paid);
        EXPECT_EQ(storedPlays(c.mode), 1);
        EXPECT_FALSE(game.SavedRecord().has_value());
    }
}

TEST(GameOverRestart, AVideoWatchedBeforeARestartIsNeitherOfferedNorPaidAgain) {
    AdController::SetVideosReady(true);
    GameSceneFixture game;
    game.PrepareSettings(std::nullopt, 500);
    game.Build(test::MovesEasy);
    UIGameOverController* screen = endGame(game, test::MovesEasy);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(videoOffered(*screen));
    const std::int32_t before = screen->SavedCoins();
    watchVideo(game, *screen);
    const std::int32_t paid = before + UIGameOverController::RewardVideoCoins;
    EXPECT_EQ(screen->SavedCoins(), paid);
    EXPECT_EQ(storedSettings().GetCoin(), paid) << "stored as it was paid";

    // Sent to the background, then stopped there.
    game.AppEvent(engine::AppEvent::Pause);
    game.Rebuild(test::MovesEasy);
    game.Seconds(3.0f);
    screen = screenOf(game);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Results().IsResume);
    EXPECT_FALSE(videoOffered(*screen));
    // A late word from the ad network pays nothing either.
    screen->GetReward(AdStatus::Completed, "");
    EXPECT_EQ(screen->SavedCoins(), paid);
    EXPECT_EQ(storedSettings().GetCoin(), paid);
    screen->TapMenuButton();
    EXPECT_EQ(storedSettings().GetCoin(), paid);
}

// Killed between the game over and its screen: the game over is stored, its coins not yet. The
// next start shows the screen as the first time, and pays and counts it once.
TEST(GameOverRestart, KilledBeforeItsScreenTheGameOverIsPaidOnceAtTheNextStart) {
    GameSceneFixture game;
    game.PrepareSettings(std::nullopt, 500);
    game.Build(test::MovesEasy);
    game.Player().LevelControl().SetMovesCount(1);
    ASSERT_TRUE(game.TraceBestPath());
    game.Frames(1);
    ASSERT_EQ(game.Player().GetGameStatus(), GameStatus::GameOver);
    ASSERT_EQ(screenOf(game), nullptr);
    ASSERT_TRUE(game.SavedRecord().has_value());
    EXPECT_EQ(game.SavedRecord()->Status, ToInt(GameStatus::GameOver));
    EXPECT_EQ(storedPlays(PlayTypeMode::MovesEasy), 0);

    game.Rebuild(test::MovesEasy);
    game.Seconds(3.0f);
    UIGameOverController* screen = screenOf(game);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->Results().IsResume);
    EXPECT_EQ(storedSettings().GetCoin(), screen->SavedCoins());
    EXPECT_EQ(storedPlays(PlayTypeMode::MovesEasy), 1);

    closeAndStartAgain(game, test::MovesEasy);
    game.Seconds(3.0f);
    screen = screenOf(game);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Results().IsResume);
    EXPECT_EQ(storedPlays(PlayTypeMode::MovesEasy), 1);
}

// Retry leaves the game for good: even sent to the background while the next scene loads, the
// game over is not saved again, and the next scene is a new game.
TEST(GameOverRestart, RetryAfterAResumedGameOverStartsANewGame) {
    GameSceneFixture game;
    game.PrepareSettings();
    game.Build(test::MovesEasy);
    ASSERT_TRUE(game.TraceBestPath());
    ASSERT_NE(endGame(game, test::MovesEasy), nullptr);
    closeAndStartAgain(game, test::MovesEasy);
    game.Seconds(3.0f);
    UIGameOverController* screen = screenOf(game);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Results().IsResume);
    const PlayerData* over = &game.Player();

    screen->TapRetryButton();
    game.AppEvent(engine::AppEvent::Pause);
    EXPECT_FALSE(game.SavedRecord().has_value()) << "the game left was saved again";
    game.AppEvent(engine::AppEvent::Resume);
    PlayerData* next = nullptr;
    for (int frame = 0; frame < 200 && (next == nullptr || next == over); ++frame) {
        game.Frames(1);
        engine::SceneObject* object = game.world->Find("PlayerObj");
        next = object != nullptr ? object->GetComponent<PlayerData>() : nullptr;
    }
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, over);
    game.Frames(2);
    EXPECT_EQ(next->GetGameStatus(), GameStatus::Playing);
    EXPECT_EQ(next->CurrentScore(), 0);
    EXPECT_EQ(next->LevelControl().CurrentLevelCount(), 1);
    EXPECT_FALSE(next->IsGameOverResume());
}

} // namespace
} // namespace zt
