// The automatic tracer in a world stepped at 25 frames per second: what each mode draws and
// traces, the pace of the drawing, the best-shot replay, clearing, and the status gate.
//
// Its partner here plays the touch input's part with the real board rules: a trace starts on a
// cell, grows only onto touching cells of the same type, steps back onto the cell before the
// last, and a trace of three or more is resolved (its cells emptied) when it ends.

#include "autotrace/AutoTraceController.h"

#include "autotrace/AutoTraceComponents.h"
#include "autotrace/AutoTracePlayer.h"
#include "board/BoardBuilder.h"
#include "board/LevelController.h"
#include "board/MatrixData.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "presentation/ColorTable.h"
#include "presentation/PositionInfo.h"
#include "services/UiServices.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

namespace zt {
namespace {

using Mode = AutoTraceController::AutoTraceMode;
using Step = AutoTraceController::Step;

// Rows and columns count from 1, as the tracer's do. The defaulted comparison lets the tests
// compare whole paths with a single EXPECT_EQ.
struct Cell {
    int row;
    int col;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Applies each call to a real MatrixData and counts it, so a test can check both what became of
// the board and which calls the tracer made to get there.
class BoardPlayer : public AutoTracePlayer {
public:
    BoardPlayer(PlayType type, PlayMode mode)
        : matrix(type, mode), level(LevelController::ElementRate::Normal, 1, type, mode) {}

    MatrixData& Matrix() override { return matrix; }
    const LevelController& LevelControl() override { return level; }

    // Accepts any cell without checking its type or an earlier trace. The list helper is given the
    // cell itself plus its indices from 0, hence the two subtractions.
    bool BeginTouchScreen(int row, int col, std::int32_t) override {
        ++begins;
        matrix.AddElementToTracedList(&cell(row, col), row - 1, col - 1, matrix.TracedElementList(),
                                      matrix.Element);
        return true;
    }
    // Returns true only when the trace grew. Moving onto a cell already in the trace counts as a
    // rescore and returns false, whether or not the trace got shorter.
    bool MoveTouchScreen(int row, int col, std::int32_t elementType) override {
        ++moves;
        auto& trace = matrix.TracedElementList();
        const int n = static_cast<int>(trace.size());
        for (int i = 0; i < n; ++i) {
            if (trace[i]->Row == row && trace[i]->Col == col) {
                // With a trace of A, B, C (n = 3), moving to B finds i = 1 = n - 2 and drops C.
                // Moving to C or A changes nothing but the rescore count.
                if (i == n - 2) {
                    // The entry at index n - 1 has to be in the list still when the helper is
                    // called, so the pop comes after it.
                    matrix.RemoveLastElementToTracedList(trace, matrix.Element, n - 1);
                    trace.pop_back();
                }
                ++rescores;
                return false;
            }
        }
        // The test for an empty trace comes first because back() on an empty vector is undefined.
        if (n == 0 || !MatrixData::CheckTraceList(row, col, trace.back()->Row, trace.back()->Col,
                                                  elementType, trace.back()->ElementType)) {
            return false;
        }
        matrix.AddElementToTracedList(&cell(row, col), row - 1, col - 1, trace, matrix.Element);
        return true;
    }
    // A trace of one or two cells still counts as an end, but it empties no cell and adds nothing
    // to the resolved paths.
    void EndTouchScreen() override {
        ++ends;
        auto& trace = matrix.TracedElementList();
        if (trace.size() >= 3) {
            std::vector<Cell> path;
            for (ElementData* entry : trace) {
                path.push_back({entry->Row, entry->Col});
            }
            // The path is kept as coordinates, taken before the cells are emptied. The trace
            // itself holds pointers into the grid, which would show the emptied cells afterwards.
            resolved.push_back(path);
            for (ElementData* entry : trace) {
                entry->ClearData();
            }
        }
        MatrixData::SetNoneToStateOfAllElement(matrix.Element);
        trace.clear();
    }
    // Drops the trace but leaves the cells' contents, so the same path can be traced again. This
    // is what sets a cancelled move apart from a resolved one.
    void ResetTouchScreen(bool) override {
        ++resets;
        MatrixData::SetNoneToStateOfAllElement(matrix.Element);
        matrix.TracedElementList().clear();
    }
    void DisplayNextTutorialMessage() override { ++tutorialMessages; }
    void SetSelectable(int row, int col) override { selectable = {row, col}; }

    // Gives a reference into the grid, not a copy, so tests can change a cell in place or compare
    // its address with a trace entry. There is no bounds check: row and col must be at least 1.
    ElementData& cell(int row, int col) { return matrix.Element[row - 1][col - 1]; }

    MatrixData matrix;
    LevelController level;
    int begins = 0, moves = 0, rescores = 0, ends = 0, resets = 0, tutorialMessages = 0;
    // No cell has row or column 0, so {0, 0} means that SetSelectable has not been called.
    Cell selectable{0, 0};
    std::vector<std::vector<Cell>> resolved;
};

// Red dots 1, 2, 3 along row 1 and a blue pair: the only path of three is the red one.
const std::array<std::string, RowMax> RedRow{"r1 r2 r3 .  .  . ", //
                                             ".  .  .  .  .  . ", //
                                             ".  .  .  b1 b1 . ", //
                                             ".  .  .  .  .  . ", //
                                             ".  .  .  .  .  . ", //
                                             ".  .  .  .  .  . "};

std::vector<Cell> CellsOf(const std::vector<AutoTraceController::SwipeData>& list) {
    std::vector<Cell> cells;
    for (const auto& s : list) {
        cells.push_back({s.Row, s.Col});
    }
    return cells;
}

// Uses the same position table as the board, converted to the engine's vector type, so drawn
// points can be compared exactly.
engine::Vec3 Centre(int row, int col) {
    const Point3 p = PositionInfo::GetItemLinePositionRowCol(row, col);
    return {p.x, p.y, p.z};
}

// Each test gets a fresh world holding one tracer, which the world owns; the tests supply the
// player and the board through Use.
class AutoTrace : public ::testing::Test {
protected:
    static constexpr float FrameTime = 0.04f;

    // The component templates are registered before the controller is instantiated from its
    // template, and the colour table is in place before the tracer runs its first frame.
    void SetUp() override {
        engine::RegisterRenderComponents(world.Templates());
        RegisterAutoTraceComponents(world.Templates());
        UiServices services;
        services.playSound = [this](UiSound sound) {
            if (sound == UiSound::TraceLine) {
                ++traceSounds;
            }
        };
        // The services are shared beyond this fixture and the callback captures this, so the
        // earlier ones are kept and put back in TearDown before the fixture is destroyed.
        previousServices = SetUiServices(services);

        auto& table = world.CreateObject("ColorManager").AddComponent<ColorTable>();
        // The first two entries are the line colours the tests expect for red and for blue paths.
        table.Configure(nlohmann::ordered_json::parse(
            R"({"itemLine": [[1, 0, 0, 1], [0, 0, 1, 1], [1, 1, 0, 1], [0, 1, 0, 1]]})"));

        engine::SceneObject* object = world.Instantiate("AutoTrace/AutoTraceController");
        ASSERT_NE(object, nullptr);
        tracer = object->GetComponent<AutoTraceController>();
        ASSERT_NE(tracer, nullptr);
        Step(1);
    }
    void TearDown() override { SetUiServices(previousServices); }

    // The tracer is handed a pointer to a player that lives in the test body, so no frame may be
    // stepped once that body has returned.
    void Use(BoardPlayer& player, const std::array<std::string, RowMax>& rows) {
        test::FillGrid(player.matrix.Element, rows);
        tracer->SetPlayer(&player);
        tracer->AIVersion = 2;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.StepFrame(engine::FrameInput{}, FrameTime, {320, 568});
        }
    }
    // Frames until the tracer rests, at most a limit.
    int RunToIdle(int limit = 200) {
        // One frame is stepped before the first check, so a tracer that is already idle gives 1,
        // not 0. Running out of frames gives -1, which the callers' ASSERT_GT(..., 0) turns into a
        // failure. The default limit of 200 frames is 8 seconds of game time.
        for (int frames = 1; frames <= limit; ++frames) {
            Step(1);
            if (tracer->CurrentStep() == Step::Idle) {
                return frames;
            }
        }
        return -1;
    }
    const std::vector<engine::Vec3>& Drawn() const { return tracer->Line()->positions; }
    float ArrowAlpha() const {
        return tracer->ArrowObject()->GetComponentInChildren<engine::Image>(true)->color.a;
    }

    engine::World world{ZT_TEST_ASSETS_DIR};
    AutoTraceController* tracer = nullptr;
    int traceSounds = 0;
    UiServices previousServices;
};

TEST(AutoTraceSpeed, CellsPerSecondByModeAndLength) {
    struct Case {
        std::size_t cells;
        Mode mode;
        float speed;
    };
    // The lengths sit on the edges of each band: 6 and 10 cells give 20.5, 12 and 15 give 21, 17
    // and 20 give 21.5, while 5, 11, 16 and 21 just outside them give 22.
    const Case cases[] = {
        {3, Mode::Tutorial, 4.5f},     {8, Mode::Tutorial, 3.0f},    {3, Mode::TraceOnly, 22.0f},
        {5, Mode::TraceSwipe, 22.0f},  {6, Mode::TraceSwipe, 20.5f}, {10, Mode::TraceSwipe, 20.5f},
        {11, Mode::TraceSwipe, 22.0f}, {12, Mode::TraceOnly, 21.0f}, {15, Mode::TraceOnly, 21.0f},
        {16, Mode::TraceOnly, 22.0f},  {17, Mode::TraceOnly, 21.5f}, {20, Mode::TraceOnly, 21.5f},
        {21, Mode::TraceOnly, 22.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AutoTraceController::MoveSpeedFor(c.cells, c.mode), c.speed)
            << c.cells << " cells in mode " << ToInt(c.mode);
    }
}

TEST_F(AutoTrace, AHintDrawsThePathAndTracesNothing) {
    BoardPlayer player(PlayType::Easy, PlayMode::MovesMode);
    Use(player, RedRow);
    tracer->TraceMode = Mode::TraceOnly;
    ASSERT_TRUE(player.matrix.SearchBestPath(player.matrix, 20000));
    tracer->SetSwipeDataList(PlayType::Easy);

    EXPECT_EQ(tracer->CurrentStep(), Step::BeginTap);
    EXPECT_EQ(player.selectable, (Cell{1, 1}));
    const std::vector<Cell> path = CellsOf(tracer->SwipeList());
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path.front().row, 1);

    ASSERT_GT(RunToIdle(), 0);
    EXPECT_EQ(player.begins + player.moves + player.ends, 0) << "a hint never touches the trace";
    EXPECT_TRUE(player.matrix.TracedElementList().empty());
    EXPECT_EQ(traceSounds, 3) << "one sound per cell reached";
    // The line stays on screen through all three cells; it and the arrow at its end stop a
    // third of a cell short of the last centre, clear of that piece's number.
    ASSERT_EQ(Drawn().size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Drawn()[i], Centre(path[i].row, path[i].col));
    }
    const engine::Vec3 last = Centre(path[2].row, path[2].col);
    const engine::Vec3 shortOfLast{last.x - PositionInfo::DurationCol / 3.0f, last.y, last.z};
    EXPECT_NEAR(Drawn()[2].x, shortOfLast.x, 1e-5f);
    EXPECT_FLOAT_EQ(Drawn()[2].y, shortOfLast.y);
    EXPECT_NEAR(tracer->ArrowObject()->WorldPosition().x, shortOfLast.x, 1e-5f);
    EXPECT_FLOAT_EQ(tracer->ArrowObject()->WorldPosition().y, shortOfLast.y);
    // Its up direction turned along the last segment, rightwards along row 1.
    EXPECT_NEAR(tracer->ArrowObject()->LocalEulerAngles().z, -90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ArrowAlpha(), 1.0f);
    EXPECT_EQ(tracer->Line()->startColor, (engine::Color{1, 0, 0, 1})) << "the red item line";
    EXPECT_FALSE(tracer->FingerObject()->ActiveSelf());
}

TEST_F(AutoTrace, AutomaticPlayTracesAndResolvesThroughTheBoardRules) {
    BoardPlayer player(PlayType::Easy, PlayMode::MovesMode);
    Use(player, RedRow);
    ASSERT_EQ(tracer->TraceMode, Mode::TraceSwipe) << "automatic play is the mode at creation";
    ASSERT_TRUE(player.matrix.SearchBestPath(player.matrix, 20000));
    tracer->SetSwipeDataList(PlayType::Easy);
    // Copied before the move runs, to compare with the path the player resolves.
    const std::vector<Cell> path = CellsOf(tracer->SwipeList());

    ASSERT_GT(RunToIdle(), 0);
    EXPECT_EQ(player.begins, 1);
    EXPECT_EQ(player.ends, 1);
    ASSERT_EQ(player.resolved.size(), 1u);
    EXPECT_EQ(player.resolved.front(), path);
    for (const Cell& c : path) {
        EXPECT_EQ(player.matrix.GetElementType(c.row, c.col), 0) << "resolved cells are emptied";
    }
    EXPECT_TRUE(Drawn().empty()) << "an automatic move leaves no line behind";
    EXPECT_EQ(traceSounds, 3);
}

TEST_F(AutoTrace, TheBestShotIsRetracedAndDrawnAtOnce) {
    BoardPlayer player(PlayType::Easy, PlayMode::MovesMode);
    Use(player, RedRow);
    player.matrix.TracedElementList().clear();
    // The best shot: blue 1, 1, 1 down column 4, now shown on the board.
    test::FillGrid(player.matrix.Element, {".  .  .  .  .  . ", //
                                           ".  .  .  b1 .  . ", //
                                           ".  .  .  b1 .  . ", //
                                           ".  .  .  b1 .  . ", //
                                           ".  .  .  .  .  . ", //
                                           ".  .  .  .  .  . "});
    for (int row = 2; row <= 4; ++row) {
        player.cell(row, 4).InstanceId = 40 + row;
        player.matrix.SnapShotTracedElementList.push_back(player.cell(row, 4));
    }
    player.matrix.SnapShotTracedElementList[0].InstanceId = 7; // the view shown then, long gone
    tracer->TraceMode = Mode::SnapShot;
    tracer->SetSnapShot(PlayType::Easy);

    const auto& trace = player.matrix.TracedElementList();
    ASSERT_EQ(trace.size(), 3u) << "every cell of the best path is traced again";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(trace[i], &player.cell(2 + i, 4));
        EXPECT_EQ(trace[i]->InstanceId, 42 + i) << "the identity of the view shown now";
        EXPECT_EQ(trace[i]->Selected, 1);
    }
    EXPECT_EQ(player.begins, 0);
    EXPECT_EQ(player.rescores, 1) << "rescored once, without stepping back";
    ASSERT_EQ(Drawn().size(), 3u) << "drawn before any frame runs";
    // Like every drawn path, it stops a third of a cell short of its last cell's centre.
    EXPECT_EQ(Drawn()[1], Centre(3, 4));
    EXPECT_FLOAT_EQ(Drawn().back().x, Centre(4, 4).x);
    EXPECT_NEAR(Drawn().back().y, Centre(4, 4).y + PositionInfo::DurationRow / 3.0f, 1e-5f);
    EXPECT_EQ(tracer->Line()->startColor, (engine::Color{0, 0, 1, 1}));
    Step(10);
    EXPECT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(AutoTrace, ATutorialExampleIsDrawnSlowlyWithAFinger) {
    BoardPlayer player(PlayType::Easy, PlayMode::MovesMode);
    Use(player, RedRow);
    player.matrix.TutorialPath.PathList = {{1, 1, 1, 1}, {1, 2, 1, 2}, {1, 3, 1, 3}};
    tracer->SetSwipeTutorialDataList(PlayType::Easy);
    EXPECT_EQ(tracer->TraceMode, Mode::Tutorial);
    EXPECT_FLOAT_EQ(tracer->MoveSpeed(), 4.5f);

    // Three cells at 4.5 a second: each is reached within a frame of k / 4.5 seconds after the
    // first frame, in which the drawing begins at the first cell.
    std::vector<int> reachedAt;
    for (int frame = 1; frame <= 40 && reachedAt.size() < 3; ++frame) {
        Step(1);
        if (traceSounds > static_cast<int>(reachedAt.size())) {
            reachedAt.push_back(frame);
        }
    }
    ASSERT_EQ(reachedAt.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        const float due = k / 4.5f;
        const float reached = static_cast<float>(reachedAt[k - 1] - 1) * FrameTime;
        EXPECT_GE(reached, due - 1e-4f) << "cell " << k;
        EXPECT_LE(reached, due + FrameTime) << "cell " << k;
    }

    ASSERT_TRUE(tracer->FingerObject()->ActiveSelf());
    // The hand, smaller than a cell, has its fingertip on the lower-right corner of the cell
    // the line has reached (less a twentieth of the cell's place, for the finger's nearer depth).
    const engine::Vec3 reached = tracer->LinePositionsList().back();
    const auto* hand = tracer->FingerObject()->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(hand->size.x, 0.63f);
    const float lean = 20.0f * std::numbers::pi_v<float> / 180.0f;
    const engine::Vec2 fingertip{-0.08f * 0.315f, 0.96f * 0.315f};
    const engine::Vec2 leant{fingertip.x * std::cos(lean) - fingertip.y * std::sin(lean),
                             fingertip.x * std::sin(lean) + fingertip.y * std::cos(lean)};
    const engine::Vec3 finger = tracer->FingerObject()->WorldPosition();
    EXPECT_NEAR(finger.x + leant.x, reached.x + 0.45f - 0.05f * reached.x, 1e-4f);
    EXPECT_NEAR(finger.y + leant.y, reached.y - 0.45f - 0.05f * reached.y, 1e-4f);
    EXPECT_NEAR(finger.z, -0.5f, 1e-4f);

    ASSERT_GT(RunToIdle(), 0);
    EXPECT_EQ(player.tutorialMessages, 1);
    EXPECT_EQ(player.begins + player.moves + player.ends, 0);
    EXPECT_FLOAT_EQ(tracer->FingerObject()->GetComponent<engine::Image>()->color.a, 0.5f);
    EXPECT_EQ(Drawn().size(), 3u) << "the example stays on screen";
}

TEST_F(AutoTrace, ClearLineRemovesTheDrawingAndEndsAHint) {
    BoardPlayer player(PlayType::Easy, PlayMode::MovesMode);
    Use(player, RedRow);
    ASSERT_TRUE(player.matrix.SearchBestPath(player.matrix, 20000));
    tracer->TraceMode = Mode::TraceOnly;
    tracer->SetSwipeDataList(PlayType::Easy);
    // The first frame begins the drawing and the next two cover 2 * 0.04 * 22 = 1.76 cells, short
    // of the three in the path.
    Step(3); // part way
    ASSERT_EQ(tracer->CurrentStep(), Step::MoveTap);

    tracer->ClearLine();
    EXPECT_EQ(tracer->CurrentStep(), Step::Idle);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(tracer->LinePositionsList().empty());
    // The arrow is hidden by making it transparent, the finger by making its object inactive, so
    // each needs its own check.
    EXPECT_FLOAT_EQ(ArrowAlpha(), 0.0f);
    EXPECT_FALSE(tracer->FingerObject()->ActiveSelf());
    EXPECT_EQ(tracer->TraceMode, Mode::TraceOff);
    // Ten frames are 0.4 seconds, while the whole path takes only 3 / 22 = 0.14, so a drawing that
    // carried on would show up here.
    Step(10);
    EXPECT_TRUE(Drawn().empty()) << "nothing resumes after clearing";

    tracer->TraceMode = Mode::TraceSwipe;
    tracer->ClearLine();
    EXPECT_EQ(tracer->TraceMode, Mode::TraceSwipe) << "automatic play keeps its mode";
}

TEST_F(AutoTrace, AHintTakenHalfWayThroughAnAutomaticMoveDropsThatMovesTrace) {
    BoardPlayer player(PlayType::Easy, PlayMode::MovesMode);
    Use(player, RedRow);
    ASSERT_TRUE(player.matrix.SearchBestPath(player.matrix, 20000));
    tracer->SetSwipeDataList(PlayType::Easy);
    // After the first frame, three more cover 3 * 0.04 * 22 = 2.64 cells, so the move has begun
    // its trace but not yet ended it.
    Step(4);
    ASSERT_EQ(player.begins, 1);
    ASSERT_FALSE(player.matrix.TracedElementList().empty());

    tracer->TraceMode = Mode::TraceOnly;
    tracer->SetSwipeDataList(PlayType::Easy);
    // A hint never ends a trace, so the half-made one has to be reset when the hint takes over, or
    // its cells would stay selected on the board.
    EXPECT_EQ(player.resets, 1);
    EXPECT_TRUE(player.matrix.TracedElementList().empty());
    ASSERT_GT(RunToIdle(), 0);
    EXPECT_EQ(player.ends, 0);
    EXPECT_EQ(player.resets, 1);

    // A move that ran to its end is resolved, not cancelled, and clearing after it cancels
    // nothing.
    tracer->TraceMode = Mode::TraceSwipe;
    // No new search is needed: the reset left the red cells in place, so the path found earlier
    // still holds.
    tracer->SetSwipeDataList(PlayType::Easy);
    ASSERT_GT(RunToIdle(), 0);
    tracer->ClearLine();
    EXPECT_EQ(player.ends, 1);
    EXPECT_EQ(player.resets, 1);
}

TEST_F(AutoTrace, ABoardWithoutAPathLeavesThePreviousStateAlone) {
    BoardPlayer player(PlayType::Easy, PlayMode::MovesMode);
    Use(player, RedRow);
    ASSERT_TRUE(player.matrix.SearchBestPath(player.matrix, 20000));
    tracer->TraceMode = Mode::TraceOnly;
    tracer->SetSwipeDataList(PlayType::Easy);
    ASSERT_GT(RunToIdle(), 0);
    const std::vector<Cell> before = CellsOf(tracer->SwipeList());

    // The four pieces all touch one another but differ in colour, so no two of them can be joined.
    test::FillGrid(player.matrix.Element, {"r1 b1 .  .  .  . ", //
                                           "y1 g1 .  .  .  . ", //
                                           ".  .  .  .  .  . ", //
                                           ".  .  .  .  .  . ", //
                                           ".  .  .  .  .  . ", //
                                           ".  .  .  .  .  . "});
    EXPECT_FALSE(player.matrix.SearchBestPath(player.matrix, 20000));
    // Set back to the unset value, so that a call to SetSelectable for the missing path would be
    // noticed.
    player.selectable = {0, 0};
    tracer->SetSwipeDataList(PlayType::Easy);
    EXPECT_EQ(tracer->CurrentStep(), Step::Idle);
    EXPECT_EQ(CellsOf(tracer->SwipeList()), before);
    EXPECT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(player.selectable, (Cell{0, 0}));
}

TEST_F(AutoTrace, ItWaitsWhileTheGameIsNotPlaying) {
    BoardPlayer player(PlayType::Easy, PlayMode::MovesMode);
    Use(player, RedRow);
    ASSERT_TRUE(player.matrix.SearchBestPath(player.matrix, 20000));
    tracer->SetSwipeDataList(PlayType::Easy);
    tracer->OnReceiveGameStatus(GameStatus::LevelUp);
    Step(30);
    EXPECT_EQ(tracer->CurrentStep(), Step::BeginTap);
    EXPECT_EQ(player.begins, 0);

    tracer->OnReceiveGameStatus(GameStatus::Playing);
    ASSERT_GT(RunToIdle(), 0);
    EXPECT_EQ(player.resolved.size(), 1u);
}

// In automatic play the tracer hears the hint's item status; the hint then ends automatic play,
// so the Playing after it never reaches the tracer. The hint is drawn all the same.
TEST_F(AutoTrace, AHintEndingAutomaticPlayIsDrawnThoughTheItemStatusWasLastHeard) {
    BoardPlayer player(PlayType::Easy, PlayMode::MovesMode);
    Use(player, RedRow);
    tracer->OnReceiveGameStatus(GameStatus::ItemHint);
    tracer->TraceMode = Mode::TraceOnly;
    ASSERT_TRUE(player.matrix.SearchBestPath(player.matrix, 20000));
    tracer->SetSwipeDataList(PlayType::Easy);
    ASSERT_GT(RunToIdle(), 0);
    EXPECT_EQ(Drawn().size(), 3u);
}

} // namespace
} // namespace zt
