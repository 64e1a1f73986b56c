// A game interrupted by the system resumes where it stood: the app's pause event saves it, the
// next start rebuilds the game scene from the file, and board, score, level, moves or time,
// coins, item counts and status come back as they were (or re-enter play the way the saved
// status asks).

#include "GameSceneFixture.h"
#include "autotrace/AutoTraceController.h"
#include "autotrace/UITutorialMessageController.h"
#include "board/ElementData.h"
#include "play/SavedGame.h"
#include "play/TimeBarController.h"
#include "presentation/CountDownController.h"
#include "screens/GameSceneRegistration.h"
#include "screens/MessageWindow.h"
#include "screens/UIGameOverController.h"
#include "services/NotificationService.h"
#include "services/UiServices.h"
#include "support/AnalyticsEvents.h"
#include "support/RecordingNotifications.h"

#include <functional>
#include <gtest/gtest.h>

namespace zt {
namespace {

using test::GameSceneFixture;
using test::WayOfPlaying;

struct Snapshot {
    std::vector<std::array<std::int32_t, 3>> board;
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t moves = 0;
    std::int32_t timeShown = 0;
    std::int32_t coins = 0;
    std::array<std::int32_t, 3> usedItems{};
};

Snapshot snapshotOf(GameSceneFixture& game) {
    PlayerData& player = game.Player();
    Snapshot snapshot;
    snapshot.board = test::BoardContent(player.Matrix());
    snapshot.score = player.CurrentScore();
    snapshot.level = player.LevelControl().CurrentLevelCount();
    snapshot.moves = player.LevelControl().MovesCount();
    if (TimeBarController* bar = player.GetTimeBarController()) {
        snapshot.timeShown = bar->GetElapsedTime();
    }
    if (UICoinsController* coins = game.Coins()) {
        snapshot.coins = coins->CurrentCoins();
        for (std::size_t i = 0; i < snapshot.usedItems.size(); ++i) {
            snapshot.usedItems[i] = coins->UsedItemsCount()[i];
        }
    }
    return snapshot;
}

// Makes the path the best-path search finds the last one the level needs: every other goal is
// met already, its own colour misses one point.
void leaveOneGoalOpen(GameSceneFixture& game) {
    PlayerData& player = game.Player();
    MatrixData& matrix = player.Matrix();
    ASSERT_TRUE(matrix.SearchBestPath(matrix, PlayerData::SearchDepth));
    const int color =
        ToInt(ColorInfo::GetColorType(matrix.BestPath.front().PathList[0].ElementType));
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        player.LevelControl().SetSliderValue(c, c == color ? 1 : 0);
    }
}

struct Interruption {
    const char* name;
    WayOfPlaying way;
    std::function<void(GameSceneFixture&)> reach;
    GameStatus saved;    // the "Status" in the file
    GameStatus restored; // the status the rebuilt game is in
};

const std::vector<Interruption>& interruptions() {
    static const std::vector<Interruption> table = {
        {"moves easy after two paths", test::MovesEasy,
         [](GameSceneFixture& g) {
             ASSERT_TRUE(g.TraceBestPath());
             ASSERT_TRUE(g.TraceBestPath());
         },
         GameStatus::Playing, GameStatus::Playing},
        {"moves hard after a path that made a cube", test::MovesHard,
         [](GameSceneFixture& g) { ASSERT_TRUE(g.TraceBestPath()); }, GameStatus::Playing,
         GameStatus::Playing},
        {"pause screen", test::MovesEasy,
         [](GameSceneFixture& g) {
             ASSERT_TRUE(g.TraceBestPath());
             g.Controller().TapPauseButton();
             g.Frames(1);
         },
         GameStatus::Pause, GameStatus::Pause},
        {"during a hint", test::MovesEasy,
         [](GameSceneFixture& g) {
             ASSERT_TRUE(g.TraceBestPath());
             ASSERT_NE(g.Coins(), nullptr);
             ASSERT_TRUE(g.Coins()->TapCoinHintButton());
             g.Controller().TapHintButton();
             g.Frames(1);
         },
         GameStatus::ItemHint, GameStatus::Playing},
        {"remove-element screen open", test::MovesEasy,
         [](GameSceneFixture& g) {
             ASSERT_NE(g.Coins(), nullptr);
             ASSERT_TRUE(g.Coins()->TapCoinRemoveButton());
             g.Controller().TapRemoveElementButton();
             g.Seconds(1.5f); // the charge has reached the counter
         },
         GameStatus::ItemRemoveElement, GameStatus::ItemRemoveElement},
        {"level-up wait", test::MovesEasy,
         [](GameSceneFixture& g) {
             leaveOneGoalOpen(g);
             ASSERT_TRUE(g.TraceBestPath());
             ASSERT_EQ(g.Player().GetGameStatus(), GameStatus::LevelUp);
         },
         GameStatus::LevelUp, GameStatus::LevelUp},
        {"game over", test::MovesEasy,
         [](GameSceneFixture& g) {
             g.Player().LevelControl().SetMovesCount(1);
             ASSERT_TRUE(g.TraceBestPath());
             g.Seconds(0.5f);
             ASSERT_EQ(g.Player().GetGameStatus(), GameStatus::GameOver);
         },
         GameStatus::GameOver, GameStatus::GameOver},
        {"count-down of a fresh time game", test::TimeGame,
         [](GameSceneFixture& g) { g.Frames(3); }, GameStatus::Pause, GameStatus::Pause},
        {"time game in play", test::TimeGame,
         [](GameSceneFixture& g) {
             g.Seconds(5.0f); // past the count-down
             ASSERT_EQ(g.Player().GetGameStatus(), GameStatus::Playing);
             ASSERT_TRUE(g.TraceBestPath());
         },
         GameStatus::Playing, GameStatus::Pause},
    };
    return table;
}

TEST(SaveResume, EveryInterruptionPointComesBackAsItStood) {
    for (const Interruption& point : interruptions()) {
        SCOPED_TRACE(point.name);
        GameSceneFixture game;
        game.PrepareSettings();
        game.Build(point.way);
        point.reach(game);
        if (testing::Test::HasFatalFailure()) {
            continue;
        }
        const Snapshot before = snapshotOf(game);
        game.AppEvent(engine::AppEvent::Pause);

        const std::optional<GameData> record = game.SavedRecord();
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->SceneId, 1);
        EXPECT_EQ(record->Status, ToInt(point.saved));
        EXPECT_EQ(record->PlayType, ToInt(point.way.type));
        EXPECT_EQ(record->PlayMode, ToInt(point.way.mode));

        // The menu's choice is something else: the saved way of playing wins.
        const WayOfPlaying other =
            point.way.mode == PlayMode::TimeMode ? test::MovesHard : test::TimeGame;
        game.Rebuild(other);
        PlayerData& player = game.Player();
        const Snapshot after = snapshotOf(game);
        EXPECT_EQ(player.GetPlayType(), point.way.type);
        EXPECT_EQ(player.GetPlayMode(), point.way.mode);
        EXPECT_EQ(player.GetGameStatus(), point.restored);
        EXPECT_EQ(after.board, before.board);
        EXPECT_EQ(after.score, before.score);
        EXPECT_EQ(after.level, before.level);
        EXPECT_EQ(after.coins, before.coins) << "an item must not be charged twice";
        if (point.way.mode == PlayMode::MovesMode) {
            EXPECT_EQ(after.moves, before.moves);
            EXPECT_EQ(after.usedItems, before.usedItems);
        } else {
            // The file keeps the number the bar showed, the whole seconds left plus one; the
            // restored bar holds those whole seconds (a full bar no more than its 60), so it
            // would save the same number again: an interruption gives no time.
            EXPECT_EQ(record->RestOfTime, before.timeShown);
            ASSERT_NE(player.GetTimeBarController(), nullptr);
            EXPECT_EQ(player.GetTimeBarController()->ShownNumber(),
                      std::to_string(std::min(record->RestOfTime - 1, 60)));
            EXPECT_EQ(player.GetTimeBarController()->GetElapsedTime(), record->RestOfTime);
            if (point.saved == GameStatus::Pause) {
                EXPECT_EQ(record->RestOfTime, 61) << "a fresh bar of 60 seconds";
            }
            // A restored time game starts paused, without running its count-down again.
            game.Frames(2);
            EXPECT_EQ(game.world->FindComponent<CountDownController>(), nullptr);
        }
        EXPECT_TRUE(platform::FileExists(game.GameFile()))
            << "the saved file stays until the game is saved again or left";

        switch (point.restored) {
        case GameStatus::Pause:
            EXPECT_TRUE(game.Controller().IsPauseScreenOpen());
            break;
        case GameStatus::ItemRemoveElement:
            EXPECT_TRUE(game.Controller().IsRemoveElementScreenOpen());
            break;
        case GameStatus::GameOver:
            EXPECT_TRUE(player.IsGameOverResume());
            EXPECT_EQ(player.ReasonOfGameover(), PlayerData::Reason::NoMovesCount);
            break;
        default:
            break;
        }
        if (point.saved == GameStatus::ItemHint) {
            // The hint is searched again on the restored board: its line is drawn anew and the
            // tap-here hint points at its first cell.
            EXPECT_GT(player.SelectableRow(), 0);
            EXPECT_GT(player.SelectableCol(), 0);
            ASSERT_NE(player.GetAutoTraceController(), nullptr);
            EXPECT_FALSE(player.GetAutoTraceController()->SwipeList().empty());
        }
    }
}

TEST(SaveResume, NothingIsSavedBeforeTheGameHasEnteredPlay) {
    GameSceneFixture game;
    game.PrepareSettings();
    SceneParameter::Instance().PlayType(ToInt(PlayType::Easy));
    SceneParameter::Instance().PlayMode(ToInt(PlayMode::MovesMode));
    game.world = std::make_unique<engine::World>(ZT_TEST_ASSETS_DIR);
    RegisterGameScene(*game.world);
    game.backend = std::make_unique<engine::HeadlessBackend>(engine::ScreenSize{450, 800});
    ASSERT_TRUE(game.world->LoadScene("Game"));
    // The pause arrives in the very first frame, before anything has started: still Loading.
    game.AppEvent(engine::AppEvent::Pause);
    EXPECT_FALSE(platform::FileExists(game.GameFile()));
}

TEST(SaveResume, AResumeSavesNothingAndTheNextPauseRewritesTheFile) {
    GameSceneFixture game;
    game.PrepareSettings();
    game.Build(test::MovesEasy);
    game.AppEvent(engine::AppEvent::Pause);
    ASSERT_TRUE(game.SavedRecord().has_value());
    ASSERT_TRUE(platform::RemoveFile(game.GameFile()));
    game.AppEvent(engine::AppEvent::Resume);
    EXPECT_FALSE(platform::FileExists(game.GameFile()));
    ASSERT_TRUE(game.TraceBestPath());
    const std::int32_t score = game.Player().CurrentScore();
    game.AppEvent(engine::AppEvent::Pause);
    const std::optional<GameData> record = game.SavedRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Score, score);
}

TEST(SaveResume, QuittingSavesLikeGoingToTheBackground) {
    GameSceneFixture game;
    game.PrepareSettings();
    game.Build(test::MovesHard);
    ASSERT_TRUE(game.TraceBestPath());
    game.AppEvent(engine::AppEvent::Quit);
    const std::optional<GameData> record = game.SavedRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Status, ToInt(GameStatus::Playing));
    EXPECT_EQ(record->Score, game.Player().CurrentScore());
}

// While the item steps of the easy tutorial run, the game resumes at the step before them, in
// play, with the remove priced as if never used.
TEST(SaveResume, TheTutorialsItemStepsResumeAtTheStepBefore) {
    for (std::int32_t step : {4, 5}) {
        SCOPED_TRACE(step);
        GameSceneFixture game;
        game.PrepareSettings(step);
        game.Build(test::MovesEasy);
        if (game.Player().TutorialState() == ToInt(TutorialStatus::End)) {
            GTEST_SKIP() << "this game plays without its tutorial";
        }
        ASSERT_EQ(game.Player().TutorialState(), step);
        ASSERT_NE(game.Coins(), nullptr);
        ASSERT_TRUE(game.Coins()->TapCoinRemoveButton());
        game.AppEvent(engine::AppEvent::Pause);
        const std::optional<GameData> record = game.SavedRecord();
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->Tutorial, 3);
        EXPECT_EQ(record->CompTutorial, 2);
        EXPECT_EQ(record->Status, ToInt(GameStatus::Playing));
        EXPECT_EQ(record->UsedItemsCount[0], 0);
        EXPECT_EQ(game.Coins()->UsedItemsCount()[0], 0);
    }
}

// A game sent to the background in the middle of its tutorial comes back at the same step, and
// shows that step's example and message again.
TEST(SaveResume, AGamePausedMidTutorialResumesAtItsStepAndShowsItAgain) {
    GameSceneFixture game;
    game.PrepareSettings(1);
    game.Build(test::MovesEasy);
    ASSERT_EQ(game.Player().TutorialState(), 1);
    game.Seconds(1.2f);
    game.AppEvent(engine::AppEvent::Pause);
    const std::optional<GameData> record = game.SavedRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Tutorial, 1);
    EXPECT_EQ(record->CompTutorial, 0);

    game.Rebuild(test::MovesEasy);
    PlayerData& player = game.Player();
    EXPECT_EQ(player.TutorialState(), 1);
    EXPECT_EQ(player.CompletedTutorialState(), 0);
    ASSERT_NE(player.TutorialMessage(), nullptr);
    EXPECT_FALSE(player.TutorialMessage()->IsShown()) << "the message waits for the example";
    game.Seconds(1.2f);
    EXPECT_EQ(player.GetAutoTraceController()->TraceMode,
              AutoTraceController::AutoTraceMode::Tutorial);
    game.Seconds(3.0f);
    EXPECT_TRUE(player.TutorialMessage()->IsShown());
    EXPECT_EQ(player.TutorialMessage()->Message(),
              RemoveBackSlashEscapeString(UiText("TM_Combo1Dot")));
}

// A hint shows again after a resume, but it does not override a game that is over (which would
// leave a finished board playable) or a remove already paid for (which would lose it).
TEST(SaveResume, AUsedHintDoesNotHideAGameOverOrAPaidRemove) {
    {
        GameSceneFixture game;
        game.PrepareSettings();
        game.Build(test::MovesEasy);
        game.Controller().TapHintButton();
        game.Frames(1);
        ASSERT_NE(game.Coins(), nullptr);
        ASSERT_TRUE(game.Coins()->TapCoinRemoveButton());
        game.Controller().TapRemoveElementButton();
        game.AppEvent(engine::AppEvent::Pause);
        EXPECT_EQ(game.SavedRecord()->Status, ToInt(GameStatus::ItemRemoveElement));
    }
    {
        GameSceneFixture game;
        game.PrepareSettings();
        game.Build(test::MovesEasy);
        game.Controller().TapHintButton();
        game.Player().LevelControl().SetMovesCount(1);
        ASSERT_TRUE(game.TraceBestPath());
        game.Seconds(0.5f);
        ASSERT_EQ(game.Player().GetGameStatus(), GameStatus::GameOver);
        game.AppEvent(engine::AppEvent::Pause);
        EXPECT_EQ(game.SavedRecord()->Status, ToInt(GameStatus::GameOver));
        game.Rebuild(test::MovesEasy);
        EXPECT_EQ(game.Player().GetGameStatus(), GameStatus::GameOver);
    }
}

using test::RecordingNotifications;

TEST(SaveResume, PausePlansTheDailyCoinsNoticeAndResumeCancelsIt) {
    RecordingNotifications notifications;
    SetNotificationService(&notifications);
    GameSceneFixture game;
    game.PrepareSettings();
    game.Build(test::MovesEasy);
    game.AppEvent(engine::AppEvent::Pause);
    ASSERT_EQ(notifications.scheduled.size(), 1u);
    // A new player waits one day.
    EXPECT_EQ(notifications.scheduled[0].delayMs, 86400LL * 1000);
    EXPECT_EQ(game.SavedRecord()->Duration, 86400);
    game.AppEvent(engine::AppEvent::Resume);
    EXPECT_EQ(notifications.cancels, 1);
    SetNotificationService(nullptr);
}

TEST(SaveResume, ALongAbsenceBringsTheDailyCoinsOnce) {
    RecordingNotifications notifications;
    SetNotificationService(&notifications);
    struct Case {
        const char* name;
        std::int64_t away;
        std::int32_t granted;
    };
    for (const Case& c : {Case{"a day and more", 90000, 100}, Case{"not quite a day", 86000, 0}}) {
        SCOPED_TRACE(c.name);
        GameSceneFixture game;
        game.PrepareSettings(std::nullopt, 500);
        game.Build(test::MovesEasy);
        const std::int32_t storedBefore = ConfigDataController::Instance().GetCoin();
        game.AppEvent(engine::AppEvent::Pause);
        GameDataController::Instance().Data.EndTime -= c.away; // the player stayed away
        game.AppEvent(engine::AppEvent::Resume);
        EXPECT_EQ(ConfigDataController::Instance().GetCoin(), storedBefore + c.granted);
        EXPECT_EQ(test::AnalyticsEventsNamed("NotificationGotCoins").size(),
                  c.granted > 0 ? 1u : 0u);
        // Coming back again without a new absence brings nothing more.
        game.AppEvent(engine::AppEvent::Resume);
        game.AppEvent(engine::AppEvent::Pause);
        game.AppEvent(engine::AppEvent::Resume);
        EXPECT_EQ(ConfigDataController::Instance().GetCoin(), storedBefore + c.granted);
    }
    SetNotificationService(nullptr);
}

// Coins that fall due while the game is over wait for the game-over screen, which adds them to
// the total it stores, with its own message; they are neither lost nor granted twice.
TEST(SaveResume, DailyCoinsDueDuringAGameOverArriveWithTheGameOverScreen) {
    RecordingNotifications notifications;
    SetNotificationService(&notifications);
    GameSceneFixture game;
    game.PrepareSettings(std::nullopt, 500);
    game.Build(test::MovesEasy);
    game.Player().LevelControl().SetMovesCount(1);
    ASSERT_TRUE(game.TraceBestPath());
    game.Seconds(0.5f);
    ASSERT_EQ(game.Player().GetGameStatus(), GameStatus::GameOver);
    const std::int32_t storedBefore = ConfigDataController::Instance().GetCoin();
    game.AppEvent(engine::AppEvent::Pause);
    GameDataController::Instance().Data.EndTime -= 90000;
    game.AppEvent(engine::AppEvent::Resume);
    EXPECT_EQ(ConfigDataController::Instance().GetCoin(), storedBefore) << "not in the game";
    EXPECT_EQ(test::AnalyticsEventsNamed("NotificationGotCoins"),
              std::vector<std::string>{R"(NotificationGotCoins {"Days":"24"})"});

    game.Seconds(3.0f);
    auto* screen = game.world->FindComponent<UIGameOverController>();
    ASSERT_NE(screen, nullptr);
    const std::int32_t bonus = 20 * screen->Results().LevelCount;
    EXPECT_EQ(screen->SavedCoins(), screen->Results().Coins + bonus + 100);
    EXPECT_NE(game.world->FindComponent<UINotificationMessageController>(), nullptr);
    EXPECT_FALSE(game.Player().NotificationIsGameOver());
    game.AppEvent(engine::AppEvent::Resume);
    game.Seconds(3.0f);
    EXPECT_EQ(screen->SavedCoins(), screen->Results().Coins + bonus + 100) << "granted once";

    screen->TapMenuButton();
    ConfigDataController stored(platform::DataFolder(), std::string(SaveFileKey()));
    ASSERT_TRUE(stored.LoadData());
    EXPECT_EQ(stored.GetCoin(), screen->Results().Coins + bonus + 100);
    EXPECT_TRUE(ConfigDataController::Instance().WasGotCoin());
    SetNotificationService(nullptr);
}

// The browser edition keeps the game after every move: a browser ended without a pause
// resumes at the last move, a path, an item or a level-up. Off (the desktop), a move writes
// nothing.
TEST(SaveResume, WithSavingAfterEveryMoveEachMoveIsResumableWithoutAPause) {
    struct Move {
        const char* name;
        std::function<void(GameSceneFixture&)> make;
    };
    const std::vector<Move> moves = {
        {"a path", [](GameSceneFixture& g) { ASSERT_TRUE(g.TraceBestPath()); }},
        {"added moves",
         [](GameSceneFixture& g) {
             ASSERT_TRUE(g.Coins()->TapCoinAddMovesButton());
             g.Controller().TapAddMovesButton();
             g.Seconds(1.5f);
         }},
        {"a level-up",
         [](GameSceneFixture& g) {
             leaveOneGoalOpen(g);
             ASSERT_TRUE(g.TraceBestPath());
             // The sliders count down, the window opens and hands the game back to play.
             for (int wait = 0; wait < 40 && g.Player().GetGameStatus() != GameStatus::Playing;
                  ++wait) {
                 g.Seconds(0.5f);
             }
             ASSERT_EQ(g.Player().GetGameStatus(), GameStatus::Playing);
             ASSERT_GT(g.Player().LevelControl().CurrentLevelCount(), 1);
         }},
    };
    for (const bool everyMove : {false, true}) {
        for (const Move& move : moves) {
            SCOPED_TRACE(std::string(move.name) + (everyMove ? ", saving every move" : ""));
            SetSaveAfterEveryMove(everyMove);
            GameSceneFixture game;
            game.PrepareSettings();
            game.Build(test::MovesEasy);
            ASSERT_NE(game.Coins(), nullptr);
            move.make(game);
            if (testing::Test::HasFatalFailure()) {
                break;
            }
            if (!everyMove) {
                EXPECT_FALSE(platform::FileExists(game.GameFile()));
                continue;
            }
            const Snapshot before = snapshotOf(game);
            const std::optional<GameData> record = game.SavedRecord();
            ASSERT_TRUE(record.has_value());
            EXPECT_EQ(record->Score, before.score);
            game.Rebuild(test::TimeGame);
            const Snapshot after = snapshotOf(game);
            EXPECT_EQ(after.board, before.board);
            EXPECT_EQ(after.score, before.score);
            EXPECT_EQ(after.level, before.level);
            EXPECT_EQ(after.moves, before.moves);
            EXPECT_EQ(after.coins, before.coins);
            EXPECT_EQ(after.usedItems, before.usedItems);
        }
    }
    SetSaveAfterEveryMove(false);
}

} // namespace
} // namespace zt
