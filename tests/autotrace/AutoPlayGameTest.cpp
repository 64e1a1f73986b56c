// The automatic tracer in the real game scene: automatic play traces and resolves real moves
// through the play controller until the game ends, and the hint draws its line on the real
// board, traces nothing and ends automatic play.

#include "autotrace/AutoTraceController.h"
#include "engine/render/LineRenderer.h"
#include "play/GameStage.h"
#include "services/SceneParameter.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace zt::test {
namespace {

using Mode = AutoTraceController::AutoTraceMode;

std::size_t LinePoints(PlayerData& player) {
    return player.GetAutoTraceController()->Line()->positions.size();
}

// Whole games played by the tracer, for each way of playing and a few seeds: every move is a
// real one (a move used and points scored in moves mode), no trace is ever left on the board
// between moves, the score never goes down, and a moves game reaches its end. A time game is
// played for two minutes only: the tracer's combos earn more time than its moves spend, so it
// would play on for well over twenty minutes.
constexpr int TimeModeFrames = 3000;

TEST(AutoPlayGame, WholeGamesPlayThemselvesToTheirEnd) {
    struct Case {
        PlayType type;
        PlayMode mode;
    };
    const Case cases[] = {{PlayType::Easy, PlayMode::MovesMode},
                          {PlayType::Hard, PlayMode::MovesMode},
                          {PlayType::Easy, PlayMode::TimeMode}};
    for (const Case& c : cases) {
        for (const std::uint64_t seed : {FixedSeed, std::uint64_t{7}, std::uint64_t{99991}}) {
            SCOPED_TRACE("type " + std::to_string(ToInt(c.type)) + " mode " +
                         std::to_string(ToInt(c.mode)) + " seed " + std::to_string(seed));
            GameStage stage(c.type, c.mode);
            SceneParameter::Instance().AutoPlay(ToInt(AutoPlay::Auto));
            SceneParameter::Instance().RandomSeed(seed);
            stage.Open();
            PlayerData& player = *stage.Player();
            ASSERT_NE(player.GetAutoTraceController(), nullptr);
            const AutoTraceController& tracer = *player.GetAutoTraceController();

            const bool movesMode = c.mode == PlayMode::MovesMode;
            std::int32_t lastMoves = player.LevelControl().MovesCount();
            std::int32_t lastScore = player.CurrentScore();
            int scoringMoves = 0;
            int faults = 0;
            const int frames = stage.StepUntil(
                [&] {
                    const std::int32_t score = player.CurrentScore();
                    const std::int32_t moves = player.LevelControl().MovesCount();
                    faults += score < lastScore;
                    const bool between =
                        tracer.CurrentStep() == AutoTraceController::Step::Idle ||
                        tracer.CurrentStep() == AutoTraceController::Step::BeginTap;
                    faults += between && !player.GetTracedList().empty();
                    if (score > lastScore) {
                        ++scoringMoves;
                        if (movesMode && player.GetGameStatus() == GameStatus::Playing) {
                            faults += moves != lastMoves - 1;
                        }
                    }
                    lastScore = score;
                    lastMoves = moves;
                    return player.IsCreateGameOverScreen();
                },
                movesMode ? 30000 : TimeModeFrames);
            if (movesMode) {
                ASSERT_GT(frames, 0) << "the game never ended";
                EXPECT_NE(player.ReasonOfGameover(), PlayerData::Reason::None);
            }
            EXPECT_EQ(faults, 0);
            EXPECT_GE(scoringMoves, 10);
        }
    }
}

// A new player's game in automatic play follows its tutorial as a player would: it traces
// each example, works through the remove-element lesson where the markers point, and reaches
// the tutorial's last step (for time mode, the step it rests on until the bar runs out).
TEST(AutoPlayGame, AutomaticPlayFollowsANewPlayersTutorialToItsLastStep) {
    struct Case {
        PlayType type;
        PlayMode mode;
        std::int32_t lastStep;
    };
    const Case cases[] = {{PlayType::Easy, PlayMode::MovesMode, 10},
                          {PlayType::Hard, PlayMode::MovesMode, 10},
                          {PlayType::Easy, PlayMode::TimeMode, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(ToInt(c.type)) + " mode " +
                     std::to_string(ToInt(c.mode)));
        GameStage stage(c.type, c.mode, GameStage::Tutorials::New);
        SceneParameter::Instance().AutoPlay(ToInt(AutoPlay::Auto));
        stage.Open();
        PlayerData& player = *stage.Player();
        ASSERT_EQ(player.TutorialState(), 0);
        std::vector<std::int32_t> steps{0};
        bool removedAPiece = false;
        const int frames = stage.StepUntil(
            [&] {
                if (player.TutorialState() != steps.back()) {
                    steps.push_back(player.TutorialState());
                }
                removedAPiece |= player.GetGameStatus() == GameStatus::ItemRemoveElement;
                return player.TutorialState() == c.lastStep || player.IsCreateGameOverScreen();
            },
            20000);
        ASSERT_GT(frames, 0);
        EXPECT_EQ(player.TutorialState(), c.lastStep);
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << "a step came back";
        if (c.type == PlayType::Easy && c.mode == PlayMode::MovesMode) {
            EXPECT_EQ(steps, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
            EXPECT_TRUE(removedAPiece);
        }
    }
}

TEST(AutoPlayGame, AutomaticPlayWaitsThroughALevelUpAndGoesOn) {
    GameStage stage(PlayType::Easy, PlayMode::MovesMode);
    SceneParameter::Instance().AutoPlay(ToInt(AutoPlay::Auto));
    stage.Open();
    PlayerData& player = *stage.Player();
    const int toLevelUp =
        stage.StepUntil([&] { return player.LevelControl().CurrentLevelCount() == 2; }, 20000);
    ASSERT_GT(toLevelUp, 0) << "level 1 was never passed";
    const std::int32_t score = player.CurrentScore();
    const int nextMove = stage.StepUntil([&] { return player.CurrentScore() > score; }, 2000);
    EXPECT_GT(nextMove, 0) << "automatic play stopped after the level-up";
}

TEST(AutoPlayGame, AHintDrawsItsLineOnTheBoardAndEndsAutomaticPlay) {
    GameStage stage(PlayType::Easy, PlayMode::MovesMode);
    SceneParameter::Instance().AutoPlay(ToInt(AutoPlay::Auto));
    stage.Open();
    stage.SetBoard(RedPathBoard);
    PlayerData& player = *stage.Player();
    AutoTraceController& tracer = *player.GetAutoTraceController();

    stage.Controller()->TapHintButton();
    EXPECT_EQ(player.GetAutoPlay(), AutoPlay::Manual);
    EXPECT_EQ(player.GetGameStatus(), GameStatus::Playing);
    EXPECT_EQ(tracer.TraceMode, Mode::TraceOnly);
    EXPECT_EQ(player.SelectableRow(), 6);
    EXPECT_EQ(player.SelectableCol() % 2, 1) << "the red path starts at one of its ends";

    stage.Step(40);
    EXPECT_EQ(LinePoints(player), 3u) << "the hint line stays on screen";
    EXPECT_TRUE(player.GetTracedList().empty()) << "a hint traces nothing";
    EXPECT_EQ(player.LevelControl().MovesCount(), 20) << "and uses no move";

    // The automatic move that was due never comes; the player's own path clears the line.
    stage.Step(50);
    EXPECT_EQ(player.LevelControl().MovesCount(), 20);
    stage.Drag({{6, 1}, {6, 2}, {6, 3}});
    EXPECT_EQ(player.LevelControl().MovesCount(), 19);
    EXPECT_EQ(LinePoints(player), 0u);
    EXPECT_EQ(tracer.TraceMode, Mode::TraceOff);
}

TEST(AutoPlayGame, AHintOnABoardWithoutAPathDrawsNothing) {
    GameStage stage(PlayType::Easy, PlayMode::MovesMode);
    stage.Open();
    stage.SetBoard({"g1 y1 g1 y1 g1 y1", //
                    "b1 r1 b1 r1 b1 r1", //
                    "g1 y1 g1 y1 g1 y1", //
                    "b1 r1 b1 r1 b1 r1", //
                    "g1 y1 g1 y1 g1 y1", //
                    "b1 r1 b1 r1 b1 r1"});
    PlayerData& player = *stage.Player();
    stage.Controller()->TapHintButton();
    EXPECT_EQ(player.GetGameStatus(), GameStatus::Playing);
    stage.Step(20);
    EXPECT_EQ(LinePoints(player), 0u);
    EXPECT_EQ(player.GetAutoTraceController()->CurrentStep(), AutoTraceController::Step::None);
}

} // namespace
} // namespace zt::test
