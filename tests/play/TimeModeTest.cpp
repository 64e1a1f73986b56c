// A time-mode game frame by frame: the count-down, combo time, the level-up and the time-out.

#include "GameStage.h"
#include "play/InputController.h"
#include "play/TimeBarController.h"
#include "presentation/CountDownController.h"
#include "presentation/UILevelController.h"
#include "screens/UILevelUpController.h"

namespace zt::test {
namespace {

// Rows 1 and 2 hold one long red snake: along row 1, then back along row 2.
std::vector<std::string> snakeBoard(const std::string& row1, const std::string& row2) {
    // Rows 3 to 5 hold no red, so the snake cannot join the three reds at the start of row 6.
    return {row1,
            row2,
            "g1 y1 g1 y1 g1 y1",
            "b1 y1 b1 g1 b1 y1",
            "g1 y1 g1 y1 g1 y1",
            "r1 r2 r3 b1 g1 b1"};
}
std::vector<std::pair<int, int>> snakePath(int length) {
    std::vector<std::pair<int, int>> path;
    for (int col = 1; col <= ColMax; ++col) {
        path.emplace_back(1, col);
    }
    // Row 2 is walked backwards so that the turn goes from the last cell of row 1 to the one
    // beside it, keeping every step between neighbours. A path of 9 therefore ends with columns 6,
    // 5 and 4 of row 2.
    for (int col = ColMax; col >= 1; --col) {
        path.emplace_back(2, col);
    }
    // The length must not exceed two full rows, or resize would append cells at (0, 0), which lie
    // outside the 1-based board.
    path.resize(static_cast<std::size_t>(length));
    return path;
}
// On the usual board these cells hold 1, 2 and 3: a valid red path without a combo, worth 6
// points.
const std::vector<std::pair<int, int>> BottomRedPath = {{6, 1}, {6, 2}, {6, 3}};

// Each test opens a fresh Easy time game, which begins with its count-down. Tests that trace call
// finishCountDown first, then replace the board and the seconds left, so that scores and times can
// be worked out by hand.
class TimeGame : public ::testing::Test {
protected:
    void SetUp() override { stage.Open(); }
    PlayerData& player() { return *stage.Player(); }
    TimeBarController& bar() { return *player().GetTimeBarController(); }
    // Runs until the count-down has started the game.
    void finishCountDown() {
        // Waits for both signs, the Playing status and the removal of the count-down object, so no
        // later step overlaps the count-down.
        ASSERT_GT(stage.StepUntil([&] {
            return player().GetGameStatus() == GameStatus::Playing &&
                   stage.world.FindComponent<CountDownController>() == nullptr;
        }),
                  0);
    }
    GameStage stage{PlayType::Easy, PlayMode::TimeMode};
};

TEST_F(TimeGame, TheCountDownWithTwoRingsHoldsTheGameForAboutThreeAndAHalfSeconds) {
    ASSERT_NE(player().GetTimeBarController(), nullptr);
    // The game does not begin in Pause, so the wait for it comes first. Otherwise the measured
    // time would include the frames before the count-down.
    const int toPause =
        stage.StepUntil([&] { return player().GetGameStatus() == GameStatus::Pause; }, 10);
    ASSERT_GT(toPause, 0);
    EXPECT_FALSE(bar().IsStarted());
    const int paused =
        stage.StepUntil([&] { return player().GetGameStatus() == GameStatus::Playing; });
    const float seconds = static_cast<float>(paused) * FrameTime;
    EXPECT_NEAR(seconds, 3.6f, 0.1f);
    EXPECT_TRUE(bar().IsStarted());
    EXPECT_EQ(stage.world.FindComponent<CountDownController>(), nullptr);
    EXPECT_EQ(bar().ShownNumber(), "60");
}

TEST_F(TimeGame, AComboOfFourAddsThirtySeconds) {
    finishCountDown();
    // Row 2 is traced from right to left, so the path reads 1,1,1 2,2,2 1,1,1 2,2,2. The runs give
    // 30 + 60 + 30 + 60 = 180, times four combos = 720.
    stage.SetBoard(snakeBoard("r1 r1 r1 r2 r2 r2", "r2 r2 r2 r1 r1 r1"));
    // Starting from 20 leaves room for the 30 bonus seconds below the limit of 60.
    bar().Initialize(20.0f, 60);
    const float before = bar().TimeLeft();
    const auto path = snakePath(12);
    stage.Drag(path);
    EXPECT_EQ(player().ComboCount(), 4);
    EXPECT_EQ(player().CurrentScore(), 720);
    // The bar keeps running during the drag: one frame for each of the 12 cells and one more, 13
    // in all.
    const int frames = static_cast<int>(path.size()) + 1;
    EXPECT_NEAR(bar().TimeLeft(), before - static_cast<float>(frames) * FrameTime + 30.0f, 1e-3f);
    EXPECT_EQ(bar().ComboLabelText(), "+30");
    // 720 points stay below the 1000 that level 1 asks for.
    EXPECT_EQ(player().LevelControl().CurrentLevelCount(), 1);
}

TEST_F(TimeGame, APathPastTheLevelBarRaisesTheLevelAtOnceAndTracingGoesOn) {
    finishCountDown();
    // 4,4,4 5,5,5 4,4,4: three combos, (120 + 150 + 120) x 3 = 1170 against level 1's 1000.
    stage.SetBoard(snakeBoard("r4 r4 r4 r5 r5 r5", "b1 b1 b1 r4 r4 r4"));
    bar().Initialize(30.0f, 60);
    stage.Drag(snakePath(9));
    EXPECT_EQ(player().GetGameStatus(), GameStatus::LevelUp);
    EXPECT_EQ(player().LevelControl().CurrentLevelCount(), 2);
    // The path, then the bonus of the level passed.
    EXPECT_EQ(player().CurrentScore(), 1170 + 1000);
    // The level-up refills the bar to its full 60 seconds and holds it there until the next touch.
    EXPECT_NEAR(bar().TimeLeft(), 60.0f, 1e-3f);
    EXPECT_FALSE(bar().IsStarted());
    auto* window = stage.world.FindComponent<UILevelUpController>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->LevelCount(), 2);
    EXPECT_EQ(window->Score(), 1000);
    // The path passed level 1 by 1170 - 1000 = 170, which already counts towards the 2000 of level
    // 2. The 1000 bonus goes to the score but not to this bar.
    EXPECT_EQ(player().LevelControl().GetLevelBarValue(), 2000 - 170);

    // A touch during the window restarts the bar, and the trace works.
    stage.Step(FramesFor(PlayerData::RefillDelay));
    stage.SetBoard(snakeBoard("g1 y1 g1 y1 g1 y1", "b1 y1 b1 g1 b1 y1"));
    stage.Drag(BottomRedPath);
    EXPECT_TRUE(bar().IsStarted());
    EXPECT_EQ(player().CurrentScore(), 1170 + 1000 + 6);
}

// The number shows 0 during the last second; the bar ends a second later, and the trace still
// held then is scored before the game ends.
TEST_F(TimeGame, TheTimeOutResolvesTheTraceInProgressAndEndsTheGame) {
    finishCountDown();
    // A combo held at the time-out still scores, but buys no more time.
    std::vector<std::string> board = snakeBoard("g1 y1 g1 y1 g1 y1", "b1 y1 b1 g1 b1 y1");
    board[5] = "r3 r3 r3 b1 g1 b1";
    stage.SetBoard(board);
    bar().Initialize(1.5f, 60);
    for (const auto& [row, col] : BottomRedPath) {
        stage.Hold(stage.ScreenPointOfCell(row, col));
        stage.Step();
    }
    ASSERT_EQ(player().GetTracedList().size(), 3u);

    const int toZero = stage.StepUntil([&] { return bar().ShownNumber() == "0"; }, 100);
    ASSERT_GT(toZero, 0);
    EXPECT_FALSE(bar().IsEnd());
    const int toEnd = stage.StepUntil([&] { return bar().IsEnd(); }, 100);
    EXPECT_EQ(toEnd, 25);
    if (player().GetGameStatus() != GameStatus::GameOver) {
        stage.Step();
    }
    EXPECT_EQ(player().GetGameStatus(), GameStatus::GameOver);
    EXPECT_EQ(player().ReasonOfGameover(), PlayerData::Reason::OverTheTimeLimit);
    EXPECT_EQ(player().CurrentScore(), 90);
    EXPECT_EQ(player().ComboCount(), 1);
    EXPECT_TRUE(bar().IsEnd());
    EXPECT_LE(bar().TimeLeft(), -1.0f);
    EXPECT_TRUE(player().GetTracedList().empty());
    EXPECT_TRUE(player().GetInputController()->LinePositions().empty());

    stage.Lift();
    stage.Step(FramesFor(1.2f) - 1);
    EXPECT_EQ(stage.world.FindWithTag("UIGameOver"), nullptr);
    stage.Step();
    ASSERT_NE(stage.world.FindWithTag("UIGameOver"), nullptr);
    EXPECT_EQ(player().Results().ReasonKey, "GameOver_TimeUp");
    EXPECT_EQ(player().Results().PlayTypeMode, PlayTypeMode::Time);
}

} // namespace
} // namespace zt::test
