// No interruption loses a game, whatever frame it lands on. One path is played frame by frame
// (the trace, the release, the wait for the refill while the views collapse and drop, the
// refill), and so are the level-up and game-over sequences a path can start. The game is sent
// to the background at each of those frames, the app starts again from the file alone, and
// the restored game, once it has settled, is compared field by field with the same game played
// without an interruption: an interruption before the finger lifted leaves the path uncounted
// and the board as it was; from the release on, the turn ends as it would have (its refill
// draws new pieces, so only the cells that held a piece at the save are compared).

#include "GameSceneFixture.h"
#include "play/TimeBarController.h"

#include <gtest/gtest.h>
#include <set>

namespace zt {
namespace {

using test::GameSceneFixture;
using test::WayOfPlaying;

struct Fields {
    std::vector<std::array<std::int32_t, 3>> board;
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t moves = 0;
    std::array<std::int32_t, 4> sliders{};
    std::int32_t coins = 0;
    GameStatus status = GameStatus::Loading;
    bool gameOverScreen = false;
};

Fields fieldsOf(GameSceneFixture& game) {
    PlayerData& player = game.Player();
    Fields fields;
    fields.board = test::BoardContent(player.Matrix());
    fields.score = player.CurrentScore();
    fields.level = player.LevelControl().CurrentLevelCount();
    fields.moves = player.LevelControl().MovesCount();
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        fields.sliders[static_cast<std::size_t>(c)] =
            player.LevelControl().PullSliderValueEachLevel(static_cast<ColorInfo::ColorType>(c));
    }
    fields.coins = game.Coins() != nullptr ? game.Coins()->CurrentCoins() : -1;
    fields.status = player.GetGameStatus();
    fields.gameOverScreen = game.world->FindWithTag("UIGameOver") != nullptr;
    return fields;
}

// Runs until the game is back in play with nothing pending (or shows its game-over screen);
// the frames it took, or -1.
int settle(GameSceneFixture& game) {
    for (int frame = 0; frame < 400; ++frame) {
        PlayerData& player = game.Player();
        const bool quiet = !player.IsRefillPending() && !player.IsLevelUpPending() &&
                           !player.IsGameOverPending() && player.GetTracedList().empty();
        if (quiet && (player.GetGameStatus() == GameStatus::Playing ||
                      game.world->FindWithTag("UIGameOver") != nullptr)) {
            return frame;
        }
        game.Frames(1);
    }
    return -1;
}

// What the game is made to hold before its path, so that the path ends the way the scenario
// is about.
enum class Ending { Turn, LevelUp, GameOver };

void prepare(GameSceneFixture& game, Ending ending, std::vector<PathElement>& path) {
    PlayerData& player = game.Player();
    MatrixData& matrix = player.Matrix();
    ASSERT_TRUE(matrix.SearchBestPath(matrix, PlayerData::SearchDepth));
    path = matrix.BestPath.front().PathList;
    ASSERT_GE(path.size(), 3u);
    if (ending == Ending::LevelUp) {
        // Every goal met but the path's own colour, which misses one point.
        const int color = ToInt(ColorInfo::GetColorType(path[0].ElementType));
        for (int c = 0; c < ColorInfo::ColorCount; ++c) {
            player.LevelControl().SetSliderValue(c, c == color ? 1 : 0);
        }
    } else if (ending == Ending::GameOver) {
        player.LevelControl().SetMovesCount(1);
    }
}

// Frame f of the path's life: the touch, one move per further piece, the release, then
// plain frames.
void stepPath(GameSceneFixture& game, const std::vector<PathElement>& path, int f) {
    PlayerData& player = game.Player();
    const auto n = static_cast<int>(path.size());
    if (f == 0) {
        ASSERT_TRUE(player.BeginTouchScreen(path[0].Row, path[0].Col, path[0].ElementType));
    } else if (f < n) {
        const PathElement& next = path[static_cast<std::size_t>(f)];
        ASSERT_TRUE(player.MoveTouchScreen(next.Row, next.Col, next.ElementType));
    } else if (f == n) {
        player.EndTouchScreen();
    }
    game.Frames(1);
}

struct Scenario {
    const char* name;
    Ending ending;
};

TEST(Interruption, AtEveryFrameOfAPathAndItsSequencesTheGameComesBack) {
    for (const Scenario& scenario :
         {Scenario{"a path", Ending::Turn}, Scenario{"a path that levels up", Ending::LevelUp},
          Scenario{"the last move", Ending::GameOver}}) {
        SCOPED_TRACE(scenario.name);
        // The game played through without an interruption.
        std::vector<PathElement> path;
        Fields before;
        Fields after;
        int lastFrame = 0;
        {
            GameSceneFixture game;
            game.PrepareSettings();
            game.Build(test::MovesEasy);
            prepare(game, scenario.ending, path);
            if (testing::Test::HasFatalFailure()) {
                return;
            }
            before = fieldsOf(game);
            const auto n = static_cast<int>(path.size());
            for (int f = 0; f <= n; ++f) {
                stepPath(game, path, f);
            }
            const int rest = settle(game);
            ASSERT_GE(rest, 0) << "the game did not settle";
            lastFrame = n + rest;
            after = fieldsOf(game);
        }
        EXPECT_NE(after.score, before.score);
        EXPECT_EQ(after.gameOverScreen, scenario.ending == Ending::GameOver);
        if (scenario.ending == Ending::LevelUp) {
            EXPECT_EQ(after.level, before.level + 1);
        }

        // Every frame of the path and of the refill wait; then every fifth frame of the longer
        // level-up and game-over sequences.
        const auto n = static_cast<int>(path.size());
        std::set<int> frames;
        for (int f = 0; f <= lastFrame; ++f) {
            if (f <= n + 16 || f % 5 == 0 || f == lastFrame) {
                frames.insert(f);
            }
        }
        for (const int at : frames) {
            SCOPED_TRACE("interrupted after frame " + std::to_string(at));
            GameSceneFixture game;
            game.PrepareSettings();
            game.Build(test::MovesEasy);
            std::vector<PathElement> samePath;
            prepare(game, scenario.ending, samePath);
            ASSERT_EQ(samePath.size(), path.size());
            for (int f = 0; f <= at; ++f) {
                stepPath(game, path, f);
            }
            game.AppEvent(engine::AppEvent::Pause);
            const std::optional<GameData> record = game.SavedRecord();
            ASSERT_TRUE(record.has_value()) << "the saved game would not be resumed";

            game.Rebuild(test::TimeGame);
            ASSERT_GE(settle(game), 0) << "the restored game did not settle";
            const Fields restored = fieldsOf(game);
            const Fields& expected = at < n ? before : after;
            EXPECT_EQ(restored.score, expected.score);
            EXPECT_EQ(restored.level, expected.level);
            EXPECT_EQ(restored.moves, expected.moves);
            EXPECT_EQ(restored.sliders, expected.sliders);
            EXPECT_EQ(restored.coins, expected.coins);
            EXPECT_EQ(restored.status == GameStatus::GameOver, expected.gameOverScreen);
            EXPECT_EQ(restored.gameOverScreen, expected.gameOverScreen);
            for (std::size_t i = 0; i < restored.board.size(); ++i) {
                EXPECT_NE(restored.board[i][0], ToInt(ElementType::None)) << "empty cell " << i;
                // A cell that held a piece at the save holds it still; the others were
                // refilled after the save, in this game or in the one played through.
                if (record->Element[i].ElementType != ToInt(ElementType::None)) {
                    EXPECT_EQ(restored.board[i], expected.board[i]) << "cell " << i;
                }
            }
        }
    }
}

// A player who sends a time game to the background again and again gains nothing: each restore
// holds no more time than was left, and the number shown stays what it was.
TEST(Interruption, RepeatedInterruptionsOfATimeGameAddNoTime) {
    GameSceneFixture game;
    game.PrepareSettings();
    game.Build(test::TimeGame);
    game.Seconds(5.0f); // past the count-down
    ASSERT_EQ(game.Player().GetGameStatus(), GameStatus::Playing);
    game.Frames(7); // a fraction of a second into the next whole one
    float left = game.Player().GetTimeBarController()->TimeLeft();
    const std::int32_t shown = game.Player().GetTimeBarController()->GetElapsedTime();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        game.AppEvent(engine::AppEvent::Pause);
        ASSERT_EQ(game.SavedRecord()->RestOfTime, shown);
        game.Rebuild(test::TimeGame);
        TimeBarController* bar = game.Player().GetTimeBarController();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(game.Player().GetGameStatus(), GameStatus::Pause);
        EXPECT_LE(bar->TimeLeft(), left);
        EXPECT_GT(bar->TimeLeft(), left - 1.0f);
        EXPECT_EQ(bar->GetElapsedTime(), shown);
        left = bar->TimeLeft();
    }
}

// Nobody taps the pause screen of a game that plays itself: a restored automatic game goes on
// by itself, in time mode with its bar running. Whether it plays itself is the choice of the
// start that restores it, not of the one that saved it: a plain start takes it over by hand.
TEST(Interruption, AutomaticPlayResumesARestoredGameByItselfOnlyWhenThisStartAsks) {
    for (const WayOfPlaying way : {test::MovesEasy, test::TimeGame}) {
        for (const AutoPlay thisStart : {AutoPlay::Auto, AutoPlay::Manual}) {
            SCOPED_TRACE(way.mode == PlayMode::TimeMode ? "time" : "moves");
            SCOPED_TRACE(thisStart == AutoPlay::Auto ? "--auto" : "plain");
            GameSceneFixture game;
            game.PrepareSettings();
            game.Build(way, 7, AutoPlay::Auto);
            game.Seconds(6.0f);
            game.Controller().TapPauseButton();
            game.Frames(1);
            ASSERT_EQ(game.Player().GetGameStatus(), GameStatus::Pause);
            game.AppEvent(engine::AppEvent::Pause);
            // Kept in the record for the builds that read it.
            ASSERT_EQ(game.SavedRecord()->AutoPlay, ToInt(AutoPlay::Auto));
            const std::int32_t score = game.SavedRecord()->Score;

            game.Rebuild(way, thisStart);
            EXPECT_EQ(game.Player().GetAutoPlay(), thisStart);
            if (thisStart == AutoPlay::Manual) {
                EXPECT_EQ(game.Player().GetGameStatus(), GameStatus::Pause);
                EXPECT_TRUE(game.Controller().IsPauseScreenOpen());
                game.Seconds(6.0f);
                EXPECT_EQ(game.Player().CurrentScore(), score) << "the game played itself";
                continue;
            }
            EXPECT_EQ(game.Player().GetGameStatus(), GameStatus::Playing);
            EXPECT_FALSE(game.Controller().IsPauseScreenOpen());
            if (way.mode == PlayMode::TimeMode) {
                EXPECT_TRUE(game.Player().GetTimeBarController()->IsStarted());
            }
            game.Seconds(6.0f);
            EXPECT_GT(game.Player().CurrentScore(), score) << "the restored game did not play on";
        }
    }
}

} // namespace
} // namespace zt
