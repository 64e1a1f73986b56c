// Tracing and resolving paths in a moves game, frame by frame, on a constructed board.

#include "GameStage.h"
#include "play/InputController.h"
#include "play/UICoinsController.h"
#include "presentation/UIMovesController.h"
#include "presentation/UIScoreController.h"
#include "screens/UIGameOverController.h"
#include "screens/UILevelUpController.h"
#include "services/UiServices.h"

namespace zt::test {
namespace {

// Plays whole games through simulated touches and frames, then reads the outcome from the player
// data, the controllers and the tagged interface objects. The stage must be opened first, and a
// known board replaces the opening one, so expected scores follow from the pieces lying on
// RedPath. Hold places the finger, Lift raises it and Drag performs the whole gesture. Delayed
// effects such as the refill, the game over screen and the level-up need Step to pass their
// frames, and are checked one frame before and at the moment they are due. The tables for the
// release area and the tap steps call InputController directly, with no stage.
class MovesGame : public ::testing::Test {
protected:
    void SetUp() override {
        stage.Open();
        stage.SetBoard(RedPathBoard);
    }
    // Looked up on each call and not cached, because a retry replaces the player data of the
    // stage. There is no null check, so call it only while a game is loaded.
    PlayerData& player() { return *stage.Player(); }
    // What the red goal still lacks: it starts at 100 and falls by the points of a red path, so a
    // path of 6 leaves 94.
    std::int32_t redMissing() {
        return player().LevelControl().PullSliderValueEachLevel(ColorInfo::ColorType::Red);
    }
    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
};

// The other tests count from these start values, so a changed level setup shows here first. The
// status is held by both the player data and the controller, and the two have to agree.
TEST_F(MovesGame, StartsPlayingWithTheLevelsMovesAndGoals) {
    EXPECT_EQ(player().GetGameStatus(), GameStatus::Playing);
    EXPECT_EQ(stage.Controller()->GetGameStatus(), GameStatus::Playing);
    EXPECT_EQ(player().LevelControl().MovesCount(), 20);
    EXPECT_EQ(redMissing(), 100);
    EXPECT_FALSE(stage.Controller()->IsPauseScreenOpen());
}

// The three red pieces carry 1, 2 and 3 points: the score becomes 6, the red goal goes from 100 to
// 94, and one of the 20 moves is spent however many pieces the path has.
TEST_F(MovesGame, ADragOverThreeTouchingPiecesResolvesThemAndRefillsHalfASecondLater) {
    stage.Drag(RedPath);

    EXPECT_EQ(player().CurrentScore(), 6);
    EXPECT_EQ(player().LevelControl().MovesCount(), 19);
    EXPECT_EQ(stage.FindTagged<UIMovesController>("UIMoves")->MovesLeft(), 19);
    EXPECT_EQ(redMissing(), 94);
    EXPECT_TRUE(player().GetTracedList().empty());
    // The pieces above fell into the emptied cells; the top of those columns waits for the
    // refill.
    for (int col = 1; col <= 3; ++col) {
        // Rows count from the top, so row 6 now holds what lay in row 5: green, yellow, green.
        EXPECT_EQ(stage.Cell(6, col).ElementType,
                  ToInt(col == 2 ? ElementType::DotYellow : ElementType::DotGreen))
            << "column " << col;
        EXPECT_EQ(stage.Cell(1, col).ElementType, ToInt(ElementType::None)) << "column " << col;
    }
    EXPECT_TRUE(player().IsRefillPending());

    // One frame short of the delay the cells must still be empty, and the next frame must fill
    // them. Together the two checks pin the refill to its exact frame.
    stage.Step(FramesFor(PlayerData::RefillDelay) - 1);
    EXPECT_EQ(stage.Cell(1, 1).ElementType, ToInt(ElementType::None));
    stage.Step();
    for (int col = 1; col <= 3; ++col) {
        // Which pieces arrive is not predicted, only that each top cell holds one with an instance
        // id.
        EXPECT_NE(stage.Cell(1, col).ElementType, ToInt(ElementType::None)) << "column " << col;
        EXPECT_NE(stage.Cell(1, col).InstanceId, 0) << "column " << col;
    }
    EXPECT_FALSE(player().IsRefillPending());
    EXPECT_EQ(player().GetGameStatus(), GameStatus::Playing);
}

// Every cancelled trace leaves the board, the score and the moves as they were.
TEST_F(MovesGame, ShortTracesAreCancelled) {
    // A path needs at least three pieces, so these are the two lengths that fall short.
    const std::vector<std::vector<std::pair<int, int>>> traces = {
        {{6, 1}},         // a tap
        {{6, 1}, {6, 2}}, // two pieces
    };
    for (const auto& trace : traces) {
        // Both traces run on the same board without a reset, so anything the tap left behind would
        // also show in the second round.
        stage.Drag(trace);
        EXPECT_EQ(player().CurrentScore(), 0) << trace.size();
        EXPECT_EQ(player().LevelControl().MovesCount(), 20) << trace.size();
        EXPECT_EQ(stage.Cell(6, 1).ElementType, ToInt(ElementType::DotRed)) << trace.size();
        EXPECT_EQ(stage.Cell(6, 2).Points, 2) << trace.size();
        EXPECT_EQ(stage.Cell(6, 1).Selected, 0) << trace.size();
        EXPECT_EQ(stage.Cell(6, 2).Selected, 0) << trace.size();
        EXPECT_TRUE(player().GetTracedList().empty());
        EXPECT_FALSE(player().IsRefillPending());
    }
}

TEST_F(MovesGame, MovingBackOntoThePreviousCellStepsBack) {
    for (const auto& [row, col] : RedPath) {
        stage.Hold(stage.ScreenPointOfCell(row, col));
        stage.Step();
    }
    ASSERT_EQ(player().GetTracedList().size(), 3u);
    EXPECT_EQ(player().PathTotalPoints(), 6);

    // Onto the first cell, round the one before the last by a yellow cell (a straight slide
    // would cross it): any traced cell but the one before the last changes nothing.
    for (const auto& [row, col] : {std::pair{5, 2}, std::pair{6, 1}}) {
        stage.Hold(stage.ScreenPointOfCell(row, col));
        stage.Step();
        EXPECT_EQ(player().GetTracedList().size(), 3u);
    }

    stage.Hold(stage.ScreenPointOfCell(6, 2));
    stage.Step();
    ASSERT_EQ(player().GetTracedList().size(), 2u);
    EXPECT_EQ(stage.Cell(6, 3).Selected, 0);
    EXPECT_EQ(player().PathTotalPoints(), 3);

    stage.Lift();
    stage.Step();
    EXPECT_EQ(player().CurrentScore(), 0);
    EXPECT_EQ(player().LevelControl().MovesCount(), 20);
}

// Each cell the trace reaches is announced once, however long the finger rests on it.
TEST_F(MovesGame, ACellIsAnnouncedOnceWhileTheFingerStaysOnIt) {
    int announced = 0;
    UiServices services;
    // Other sounds pass through here too, so only TraceLine is counted.
    services.playSound = [&](UiSound sound) { announced += sound == UiSound::TraceLine ? 1 : 0; };
    // The installed callback holds a reference to the local counter, so the previous services have
    // to be back in place before this test returns.
    const UiServices previous = SetUiServices(services);
    stage.Hold(stage.ScreenPointOfCell(6, 1));
    stage.Step(4);
    // EXPECT and not ASSERT: a failed check must not leave the test before the services are
    // restored.
    EXPECT_EQ(announced, 1);
    stage.Hold(stage.ScreenPointOfCell(6, 2));
    stage.Step(4);
    EXPECT_EQ(announced, 2);
    stage.Lift();
    stage.Step();
    SetUiServices(previous);
}

TEST_F(MovesGame, APressOnAButtonIsNoTraceEvenWhenItSlidesOntoTheBoard) {
    // The pause control sits at (0, -252) on the 320 x 568 interface, twice as many pixels here.
    stage.Hold({320.0f, 568.0f + 2.0f * 252.0f});
    stage.Step();
    // The finger is not lifted between the button and the board, so this is still the same touch.
    // The check runs in every frame, because a trace that started and was dropped again would not
    // show at the end.
    for (const auto& [row, col] : RedPath) {
        stage.Hold(stage.ScreenPointOfCell(row, col));
        stage.Step();
        EXPECT_TRUE(player().GetTracedList().empty());
    }
    stage.Lift();
    stage.Step();
    EXPECT_EQ(player().CurrentScore(), 0);
    EXPECT_EQ(player().GetGameStatus(), GameStatus::Playing); // released away from the button
}

TEST_F(MovesGame, ATraceKeepsToItsExactElementType) {
    // In the bottom row r1 and r2 are red dots and R3 is a red cube: the same colour, but another
    // element type.
    stage.SetBoard({
        "g1 y1 g1 y1 g1 y1", //
        "b1 r1 b1 r1 b1 r1", //
        "g1 y1 g1 y1 g1 y1", //
        "b1 r1 b1 r1 b1 r1", //
        "g1 y1 g1 y1 g1 y1", //
        "r1 r2 R3 b1 g1 b1", //
    });
    for (const auto& [row, col] : RedPath) {
        stage.Hold(stage.ScreenPointOfCell(row, col));
        stage.Step();
    }
    // The cube is refused and the trace stays at the two dots, although the finger rests on the
    // third cell.
    EXPECT_EQ(player().GetTracedList().size(), 2u);
}

// The release must lie in the board area: above y = 2.8 the trace is dropped.
TEST_F(MovesGame, AReleaseAboveTheBoardCancelsTheTrace) {
    struct Case {
        float releaseY;
        std::int32_t score;
    };
    for (const Case& c : {Case{2.9f, 0}, Case{2.8f, 6}}) {
        // The path that resolves changes the board, so every case starts from a new one.
        stage.SetBoard(RedPathBoard);
        // The score carries over between the cases of this one game, so only the difference
        // counts.
        const std::int32_t before = player().CurrentScore();
        stage.Drag(RedPath, stage.ScreenPointOf({0.0f, c.releaseY, 0.0f}));
        EXPECT_EQ(player().CurrentScore() - before, c.score) << "y = " << c.releaseY;
        EXPECT_TRUE(player().GetTracedList().empty());
        // Lets a pending refill finish, so it cannot drop pieces into the board of a following
        // case.
        stage.Step(FramesFor(PlayerData::RefillDelay));
    }
}

// The area spans x from -3 to 3 and y from -4.2 to 2.8. Each edge is tested with a point on it,
// which counts as inside, and one just beyond it.
TEST(ReleaseArea, BoundsAreIncluded) {
    struct Case {
        engine::Vec3 point;
        bool inside;
    };
    const Case cases[] = {
        {{0.0f, 2.8f, 0.0f}, true},   {{0.0f, 2.9f, 0.0f}, false},   {{0.0f, -4.2f, 0.0f}, true},
        {{0.0f, -4.3f, 0.0f}, false}, {{3.0f, 0.0f, 0.0f}, true},    {{-3.0f, 0.0f, 0.0f}, true},
        {{3.01f, 0.0f, 0.0f}, false}, {{-3.01f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputController::IsInReleaseArea(c.point), c.inside)
            << c.point.x << ", " << c.point.y;
    }
}

// A held touch passes from None through Idle to BeginTap and then stays in MoveTap. Lifting leads
// to EndTap, also straight from BeginTap when the touch was short. EndTap falls back to Idle even
// if a finger is down, so a new touch begins from Idle again.
TEST(TapStateMachine, FollowsTheHeldTouch) {
    using Step = InputController::Step;
    struct Case {
        Step before;
        bool held;
        Step after;
    };
    const Case cases[] = {
        {Step::None, true, Step::Idle},        {Step::Idle, false, Step::Idle},
        {Step::Idle, true, Step::BeginTap},    {Step::BeginTap, true, Step::MoveTap},
        {Step::BeginTap, false, Step::EndTap}, {Step::MoveTap, true, Step::MoveTap},
        {Step::MoveTap, false, Step::EndTap},  {Step::EndTap, true, Step::Idle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputController::NextStep(c.before, c.held), c.after)
            << static_cast<int>(c.before) << " held " << c.held;
    }
}

TEST_F(MovesGame, TheLastMoveEndsTheGameAfterTheRefill) {
    player().LevelControl().SetMovesCount(1);
    auto* coins = stage.FindTagged<UICoinsController>("UICoins");
    ASSERT_NE(coins, nullptr);
    // A distinct amount, so the results below show that they took the coins from this display.
    coins->SetCurrentCoins(37);
    stage.Drag(RedPath);
    // No moves are left at this point, yet the game plays on until the refill has come.
    EXPECT_EQ(player().GetGameStatus(), GameStatus::Playing);

    stage.Step(FramesFor(PlayerData::RefillDelay));
    EXPECT_EQ(player().GetGameStatus(), GameStatus::GameOver);
    EXPECT_EQ(stage.Controller()->GetGameStatus(), GameStatus::GameOver);
    EXPECT_EQ(player().ReasonOfGameover(), PlayerData::Reason::NoMovesCount);
    EXPECT_TRUE(player().IsCreateGameOverScreen());

    // The screen has a wait of its own that starts with the game over, not with the last path.
    const int screenWait = FramesFor(0.7f);
    stage.Step(screenWait - 1);
    EXPECT_EQ(stage.world.FindWithTag("UIGameOver"), nullptr);
    stage.Step();
    ASSERT_NE(stage.world.FindWithTag("UIGameOver"), nullptr);
    const GameOverResults& results = player().Results();
    EXPECT_EQ(results.Score, 6);
    EXPECT_EQ(results.LevelCount, 1);
    EXPECT_EQ(results.BonusCoins, 10);
    EXPECT_EQ(results.Coins, 37);
    EXPECT_EQ(results.Moves, 0);
    EXPECT_EQ(results.PlayTypeMode, PlayTypeMode::MovesEasy);
    EXPECT_EQ(results.ReasonKey, "GameOver_NoMoreMovesCount");
    EXPECT_FALSE(results.IsResume);
    // Red lacks 100 - 6 = 94, while the second colour keeps the 80 it started with.
    EXPECT_EQ(results.Slider[0], 94);
    EXPECT_EQ(results.Slider[1], 80);

    // Input is dead once the game is over.
    stage.SetBoard(RedPathBoard);
    // This path would score 6 again if it were accepted, so an unchanged score proves that it was
    // ignored.
    stage.Drag(RedPath);
    EXPECT_EQ(player().CurrentScore(), 6);
}

TEST_F(MovesGame, RetryAfterTheGameOverStartsANewGameOfTheSameWayOfPlaying) {
    player().LevelControl().SetMovesCount(1);
    stage.Drag(RedPath);
    // The two waits follow each other: first the refill, which ends the game, then the delay of
    // the screen.
    stage.Step(FramesFor(PlayerData::RefillDelay) + FramesFor(0.7f));
    auto* summary = stage.world.FindComponent<UIGameOverController>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->BestScore(), 6);
    EXPECT_TRUE(summary->IsNewBest());
    // Kept only to tell the new player data from the old. It is compared after the retry and not
    // read through. The stage can also have no player while the scenes change, hence the null
    // check in the wait below.
    const PlayerData* over = stage.Player();

    summary->TapRetryButton();
    // The new game loads behind the loading screen.
    ASSERT_GT(
        stage.StepUntil([&] { return stage.Player() != nullptr && stage.Player() != over; }, 100),
        0);
    stage.Step();
    PlayerData* next = stage.Player();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, over);
    EXPECT_EQ(next->GetGameStatus(), GameStatus::Playing);
    EXPECT_EQ(next->GetPlayTypeMode(), PlayTypeMode::MovesEasy);
    EXPECT_EQ(next->CurrentScore(), 0);
    EXPECT_EQ(next->LevelControl().MovesCount(), 20);
    EXPECT_EQ(stage.world.FindComponent<UIGameOverController>(), nullptr);
}

// Level 3 passed with 5 moves left pays 3 x 5 x 100, after the slider's count-down and 1.5 s.
TEST_F(MovesGame, TheLevelUpWaitsForTheSliderAndPaysTheMovesLeft) {
    LevelController& level = player().LevelControl();
    level.SetCurrentLevelCount(3);
    // The path itself costs one move, so 5 are left to be paid for.
    level.SetMovesCount(6);
    // Red lacks exactly the 6 points of the path and the other colours lack nothing, so this
    // single path meets every goal.
    level.SetSliderValue(0, 6);
    for (int c = 1; c < ColorInfo::ColorCount; ++c) {
        level.SetSliderValue(c, 0);
    }
    stage.Drag(RedPath);
    EXPECT_EQ(player().GetGameStatus(), GameStatus::LevelUp);
    EXPECT_TRUE(player().IsLevelUpPending());

    // The red slider shows 100 missing, so 6 points take 0.06 s to count down.
    const int wait = FramesFor(0.06f + 1.5f);
    stage.Step(wait - 1);
    EXPECT_EQ(player().CurrentScore(), 6);
    EXPECT_EQ(stage.world.FindComponent<UILevelUpController>(), nullptr);
    stage.Step();
    // The bonus of 1500 comes on top of the 6 points of the path, while the window below shows the
    // bonus alone.
    EXPECT_EQ(player().CurrentScore(), 6 + 1500);
    EXPECT_EQ(level.CurrentLevelCount(), 4);
    EXPECT_EQ(level.MovesCount(), 20);
    EXPECT_EQ(stage.FindTagged<UIMovesController>("UIMoves")->MovesLeft(), 20);
    ASSERT_NE(stage.world.FindComponent<UILevelUpController>(), nullptr);
    EXPECT_EQ(stage.world.FindComponent<UILevelUpController>()->LevelCount(), 4);
    EXPECT_EQ(stage.world.FindComponent<UILevelUpController>()->Score(), 1500);
    // Level 4 of moves mode, easy type, earns the first two steps of its series.
    const auto& achieve = ConfigDataController::Instance().Data.Achieve;
    // An earned step holds 0 and an open one -1.
    EXPECT_EQ(std::vector<std::int32_t>(achieve.begin() + 9, achieve.begin() + 12),
              (std::vector<std::int32_t>{0, 0, -1}));

    // Input waits during the window; its end returns the game to play.
    EXPECT_EQ(player().GetGameStatus(), GameStatus::LevelUp);
    EXPECT_GT(stage.StepUntil([&] { return player().GetGameStatus() == GameStatus::Playing; }), 0);
}

TEST_F(MovesGame, InputIsDeadDuringTheLevelUpOfMovesMode) {
    stage.Controller()->OnReceiveGameStatus(GameStatus::LevelUp);
    stage.Drag(RedPath);
    EXPECT_EQ(player().CurrentScore(), 0);
    EXPECT_TRUE(player().GetTracedList().empty());
}

// The fixture sets no board, so each test has to place its own before it drags.
class HardGame : public ::testing::Test {
protected:
    void SetUp() override { stage.Open(); }
    GameStage stage{PlayType::Hard, PlayMode::MovesMode};
};

// On the hard type the last dot of a path stays as the cube of its colour with the path's
// points; a path of cubes goes whole.
TEST_F(HardGame, TheLastDotOfAPathBecomesACubeCarryingThePoints) {
    stage.SetBoard({
        "g1 y1 g1 y1 g1 y1", //
        "b1 r1 b1 r1 b1 r1", //
        "g1 y1 g1 y1 g1 y1", //
        "b1 r1 b1 r1 b1 r1", //
        "g1 y1 g1 y1 g1 y1", //
        "r2 r2 r2 b1 g1 b1", //
    });
    stage.Drag(RedPath);
    PlayerData& player = *stage.Player();
    // The three dots hold 2 points each, and this path scores ten times their sum: 6 x 10 = 60.
    // The red goal falls by the same 60, to 40.
    EXPECT_EQ(player.CurrentScore(), 60);
    EXPECT_EQ(player.LevelControl().PullSliderValueEachLevel(ColorInfo::ColorType::Red), 40);
    const ElementData& cube = stage.Cell(6, 3);
    EXPECT_EQ(cube.ElementType, ToInt(ElementType::CubeRed));
    EXPECT_EQ(cube.Points, 60);
    EXPECT_EQ(stage.Cell(6, 1).ElementType, ToInt(ElementType::DotGreen)); // fell from row 5
    EXPECT_EQ(stage.Cell(5, 3).ElementType, ToInt(ElementType::DotGreen)); // column 3 stayed
    ElementObjectReference view;
    // The view is found by the instance id of the cell and holds both a dot and a cube object.
    // Only the cube may be active, or the screen would disagree with the board.
    ASSERT_TRUE(player.ElementPool().FindUsedElementObjectReference(view, cube.InstanceId));
    EXPECT_TRUE(view.CubeRef->ActiveSelf());
    EXPECT_FALSE(view.DotRef->ActiveSelf());
}

TEST(HardGameAchievements, APathsComboIsMarkedByTheKindOfItsLastPiece) {
    struct Case {
        const char* bottomRow;
        std::size_t marked; // the one achievement the path earns
    };
    // The last dot becomes a cube only after the path was counted as ending on a dot.
    for (const Case c : {Case{"r2 r2 r2 b1 g1 b1", 0}, Case{"R5 R5 R5 b1 g1 b1", 6}}) {
        SCOPED_TRACE(c.bottomRow);
        // Every case needs its own stage: slot 0, marked by the path of dots, would otherwise fail
        // the path of cubes, which expects it to be open.
        GameStage stage{PlayType::Hard, PlayMode::MovesMode};
        stage.Open();
        stage.SetBoard({"g1 y1 g1 y1 g1 y1", "b1 r1 b1 r1 b1 r1", "g1 y1 g1 y1 g1 y1",
                        "b1 r1 b1 r1 b1 r1", "g1 y1 g1 y1 g1 y1", c.bottomRow});
        stage.Drag(RedPath);
        const auto& achieve = ConfigDataController::Instance().Data.Achieve;
        // Goes through all nine slots, so a mark set in a wrong slot is caught as well as a
        // missing one.
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_EQ(achieve[i], i == c.marked ? 0 : -1) << i;
        }
    }
}

TEST_F(HardGame, APathOfCubesLeavesNoCube) {
    stage.SetBoard({
        "g1 y1 g1 y1 g1 y1", //
        "b1 r1 b1 r1 b1 r1", //
        "g1 y1 g1 y1 g1 y1", //
        "b1 r1 b1 r1 b1 r1", //
        "g1 y1 g1 y1 g1 y1", //
        "R5 R5 R5 b1 g1 b1", //
    });
    stage.Drag(RedPath);
    // Three cubes of 5 points make 15, scored tenfold.
    EXPECT_EQ(stage.Player()->CurrentScore(), 150);
    // All three columns drop by one, the last included, where a path of dots would have left its
    // cube.
    for (int col = 1; col <= 3; ++col) {
        EXPECT_EQ(stage.Cell(6, col).ElementType,
                  ToInt(col == 2 ? ElementType::DotYellow : ElementType::DotGreen));
    }
}

} // namespace
} // namespace zt::test
