#include "board/MatrixData.h"

#include "BoardBuilder.h"
#include "BoardLogCapture.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using Rows = std::array<std::string, RowMax>;

TEST(MatrixData, ANewBoardKnowsEveryPlaceAndSizesItsSearchTables) {
    struct Case {
        PlayType type;
        PlayMode mode;
        PlayTypeMode typeMode;
        // Number of element types in play: the four dots in Easy and Time, and four cubes on top
        // of them in Hard. BestPath gets one entry for each.
        int elementMax;
    };
    const Case cases[] = {
        {PlayType::Easy, PlayMode::MovesMode, PlayTypeMode::MovesEasy, 4},
        {PlayType::Hard, PlayMode::MovesMode, PlayTypeMode::MovesHard, 8},
        {PlayType::Easy, PlayMode::TimeMode, PlayTypeMode::Time, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.typeMode));
        MatrixData board(c.type, c.mode);
        EXPECT_EQ(board.GetPlayTypeMode(), c.typeMode);
        EXPECT_EQ(board.ElementMax(), c.elementMax);
        EXPECT_EQ(board.BestPath.size(), static_cast<std::size_t>(c.elementMax));
        EXPECT_TRUE(board.TutorialPath.PathList.empty());
        EXPECT_TRUE(board.TracedElementList().empty());
        EXPECT_TRUE(board.SnapShotTracedElementList.empty());
        EXPECT_EQ(board.SnapShotPoints(), 0);
        // The snapshot and backup grids must know their places from the start as well, before
        // anything has been copied into them. Index [0][0] holds the record for row 1, column 1.
        for (const MatrixData::ElementMatrix* grid :
             {&board.Element, &board.SnapShotElement, &board.ElementBackup}) {
            for (int r = 0; r < RowMax; ++r) {
                for (int c2 = 0; c2 < ColMax; ++c2) {
                    const ElementData& cell = (*grid)[r][c2];
                    EXPECT_EQ(cell.Row, r + 1);
                    EXPECT_EQ(cell.Col, c2 + 1);
                    EXPECT_EQ(cell.ElementType, 0);
                }
            }
        }
    }
}

TEST(MatrixData, ReadersTakeOneBasedPlacesAndRefuseOthers) {
    MatrixData board(PlayType::Hard, PlayMode::MovesMode);
    ElementData piece{2, 3, 41, ToInt(ElementType::CubeYellow), 90, 5, 0, 0};
    board.SetElementData(2, 3, piece, board.Element);
    // Place (2, 3) is stored at [1][2], because the method takes one off both numbers.
    EXPECT_EQ(board.Element[1][2], piece);
    EXPECT_EQ(board.GetObjectId(2, 3), 41);
    EXPECT_EQ(board.GetElementType(2, 3), ToInt(ElementType::CubeYellow));
    EXPECT_EQ(board.GetPoints(2, 3), 90);
    EXPECT_EQ(board.GetCount(2, 3), 5);

    test::BoardLogCapture log;
    // Row 0, row 7 and column 7 lie just outside the board. A refused read gives 0, which is also
    // what an empty cell gives, so only the log line tells the two apart. The refused write logs
    // too, which makes three lines.
    EXPECT_EQ(board.GetPoints(0, 3), 0);
    EXPECT_EQ(board.GetElementType(7, 1), 0);
    board.SetElementData(3, 7, piece, board.Element);
    EXPECT_EQ(log.Lines().size(), 3u);
}

// One board and the answer expected for it. In the rows a small letter is a dot, a capital is a
// cube, the number is its points and a full stop is an empty cell. okRow and okCol are one-based,
// and 0 stands for no group.
struct MoveCase {
    const char* name;
    Rows rows;
    bool hasMove;
    int okRow;
    int okCol;
};

// Despite its name, CheckNoMoreMove returns true when a move still exists. A move needs three
// touching cells of one type; diagonals count, points do not, and a dot and a cube of the same
// colour are different types.
TEST(MatrixData, CheckNoMoreMoveFindsTheFirstGroupOfThreeInReadingOrder) {
    const MoveCase cases[] = {
        {"empty board", {".", ".", ".", ".", ".", "."}, false, 0, 0},
        {"only a pair",
         {"r1 r1 . . . .", ". . . b2 . .", ". . . b2 . .", ". . . . . .", "y1 . y1 . y1 .",
          ". . . . . ."},
         false,
         0,
         0},
        {"diagonal line of three red dots",
         {". . . . . .", ". r1 . . . .", ". . r2 . . .", ". . . r3 . .", ". . . . . .",
          ". . . . . ."},
         true,
         2,
         2},
        {"two red dots and a red cube",
         {". . . . . .", ". r1 r1 . . .", ". R60 . . . .", ". . . . . .", ". . . . . .",
          ". . . . . ."},
         false,
         0,
         0},
        {"three red cubes",
         {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
          "R9 R9 R90 . . ."},
         true,
         6,
         1},
        // A group of three starting in row 2 at the left, a larger one in row 1 further right:
        // the first cell in reading order belongs to the row-1 group.
        {"first group in reading order wins",
         {". . . . g1 g1", "b1 b1 b1 . g1 g1", ". . . . . .", ". . . . . .", ". . . . . .",
          ". . . . . ."},
         true,
         1,
         5},
        // The first cell of a group is the first of its cells in reading order, not the cell the
        // group seems to start from.
        {"group reaching up to the right",
         {". . . . . .", ". . . . . y3", ". . . . y3 .", "r1 . . y3 . .", ". . . . . .",
          ". . . . . ."},
         true,
         2,
         6},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        MatrixData board(PlayType::Hard, PlayMode::MovesMode);
        test::FillGrid(board.Element, c.rows);
        // Starting from -1 shows that both outputs are written even when no group is found, since
        // those cases expect 0.
        int okRow = -1;
        int okCol = -1;
        EXPECT_EQ(board.CheckNoMoreMove(board.Element, okRow, okCol), c.hasMove);
        EXPECT_EQ(okRow, c.okRow);
        EXPECT_EQ(okCol, c.okCol);
    }
}

TEST(MatrixData, CheckNoMoreMoveClearsOldMarksBeforeItLooks) {
    MatrixData board(PlayType::Easy, PlayMode::MovesMode);
    test::FillGrid(board.Element, {"r1 r1 r1 . . .", ".", ".", ".", ".", "."});
    // Marks the whole board the way a finished search would. A search that respected these marks
    // would skip all three red dots and wrongly report that no move is left.
    for (auto& row : board.Element) {
        for (ElementData& cell : row) {
            cell.State = ToInt(MatrixData::ElementStatus::Checked);
        }
    }
    int okRow = 0;
    int okCol = 0;
    EXPECT_TRUE(board.CheckNoMoreMove(board.Element, okRow, okCol));
    EXPECT_EQ(okRow, 1);
    EXPECT_EQ(okCol, 1);
}

TEST(MatrixData, SearchMatrixCollectsTheTouchingGroupOfOneType) {
    MatrixData board(PlayType::Hard, PlayMode::MovesMode);
    test::FillGrid(board.Element, {"b1 b2 . . . .", ". . b3 . . .", ". B4 . b5 . .", ". . . . . .",
                                   ". . . . . b6", ". . . . . ."});

    MatrixData::TracedList group;
    int depth = 0;
    EXPECT_EQ(
        board.SearchMatrix(ToInt(ElementType::DotBlue), 0, 0, depth, board.Element, group, 100), 4);
    EXPECT_EQ(depth, 4);
    std::vector<std::int32_t> points;
    for (const ElementData* cell : group) {
        points.push_back(cell->Points);
        EXPECT_EQ(cell->State, ToInt(MatrixData::ElementStatus::Checked));
    }
    // The start cell is found again through its neighbours; the cube and the far dot are not.
    EXPECT_EQ(points, (std::vector<std::int32_t>{2, 1, 3, 5}));

    MatrixData::ClearElementState(board.Element);
    MatrixData::TracedList lone;
    depth = 0;
    (void)board.SearchMatrix(ToInt(ElementType::DotBlue), 4, 5, depth, board.Element, lone, 100);
    EXPECT_TRUE(lone.empty());
}

TEST(MatrixData, SearchMatrixStopsAtItsDepthLimitWithOneLogLinePerRefusal) {
    MatrixData board(PlayType::Easy, PlayMode::MovesMode);
    test::FillGrid(board.Element, {"g1 g1 g1 g1 g1 g1", ".", ".", ".", ".", "."});
    test::BoardLogCapture log;
    MatrixData::TracedList group;
    int depth = 0;
    (void)board.SearchMatrix(ToInt(ElementType::DotGreen), 0, 0, depth, board.Element, group, 3);
    EXPECT_EQ(depth, 3);
    EXPECT_EQ(group.size(), 3u);
    EXPECT_GE(log.Count("SearchMatrix Max Depth"), 1);
    EXPECT_EQ(log.Count("SearchMatrix Max Depth"), static_cast<int>(log.Lines().size()));

    depth = 5;
    const int before = log.Count("SearchMatrix Max Depth");
    EXPECT_EQ(
        board.SearchMatrix(ToInt(ElementType::DotGreen), 0, 0, depth, board.Element, group, 5), 5);
    EXPECT_EQ(log.Count("SearchMatrix Max Depth"), before + 1);
}

TEST(MatrixData, CheckTraceListNeedsATouchingCellOfExactlyTheSameType) {
    struct Case {
        int row, col, lastRow, lastCol;
        std::int32_t type, tracedType;
        bool expected;
    };
    const std::int32_t red = ToInt(ElementType::DotRed);
    const std::int32_t redCube = ToInt(ElementType::CubeRed);
    // Touching means at most one step away in row and in column, without being the same cell. From
    // (3, 3) the cell (2, 4) touches, while (5, 3) and (3, 1) are two steps away. The types must
    // match exactly, so a red dot never continues a path of red cubes, or the other way round.
    const Case cases[] = {
        {3, 3, 3, 3, red, red, false}, // a cell is not its own neighbour
        {3, 3, 4, 4, red, red, true},         {3, 3, 2, 2, red, red, true},
        {3, 3, 2, 4, red, red, true},         {3, 3, 3, 4, red, red, true},
        {3, 3, 5, 3, red, red, false},        {3, 3, 3, 1, red, red, false},
        {3, 3, 4, 4, red, redCube, false},    {3, 3, 4, 4, redCube, red, false},
        {3, 3, 4, 4, redCube, redCube, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " -> " << c.lastRow << ","
                                        << c.lastCol << " types " << c.type << "/" << c.tracedType);
        EXPECT_EQ(
            MatrixData::CheckTraceList(c.row, c.col, c.lastRow, c.lastCol, c.type, c.tracedType),
            c.expected);
    }
}

// Fixture with three equal red dots at the left of the top row, which the tests trace in different
// orders. The helpers work on the board's own trace and read back its Selected marks.
class TraceTest : public testing::Test {
protected:
    // The board member is declared further down but is already built here, since members are
    // initialised before the constructor body runs.
    TraceTest() { test::FillGrid(board.Element, {"r3 r3 r3 . . .", ".", ".", ".", ".", "."}); }
    void add(int rowIdx, int colIdx) {
        // The cell is passed as a pointer into the board together with its zero-based place, and
        // the two must agree.
        board.AddElementToTracedList(&board.Element[rowIdx][colIdx], rowIdx, colIdx,
                                     board.TracedElementList(), board.Element);
    }
    std::vector<std::int32_t> selectedOfFirstRow() const {
        std::vector<std::int32_t> selected;
        for (const ElementData& cell : board.Element[0]) {
            selected.push_back(cell.Selected);
        }
        return selected;
    }

    MatrixData board{PlayType::Easy, PlayMode::MovesMode};
};

TEST_F(TraceTest, AddingMarksTheBoardRecordAndRefusesACellTwice) {
    add(0, 0);
    add(0, 1);
    // The cell (0, 0) is no longer the last entry here, so the refusal covers earlier cells of the
    // path too.
    add(0, 0);
    ASSERT_EQ(board.TracedElementList().size(), 2u);
    EXPECT_EQ(board.TracedElementList()[0], &board.Element[0][0]);
    EXPECT_EQ(board.TracedElementList()[1], &board.Element[0][1]);
    EXPECT_EQ(selectedOfFirstRow(), (std::vector<std::int32_t>{1, 1, 0, 0, 0, 0}));

    // The trace holds the board's own records: a change through it is a change of the board.
    board.TracedElementList()[1]->Points = 8;
    EXPECT_EQ(board.GetPoints(1, 2), 8);
}

TEST_F(TraceTest, AddingByPlaceIsAddingByZeroBasedIndices) {
    MatrixData::TracedList& trace = board.TracedElementList();
    board.AddElementToTracedList(&board.Element[0][2], CellPlace::FromRow1Col1(1, 3), trace,
                                 board.Element);
    add(0, 2);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0], &board.Element[0][2]);
    EXPECT_EQ(selectedOfFirstRow(), (std::vector<std::int32_t>{0, 0, 1, 0, 0, 0}));

    // Off the board it refuses and names the place as the index form does.
    test::BoardLogCapture log;
    board.AddElementToTracedList(&board.Element[0][0], CellPlace::FromRow0Col0(0, 6), trace,
                                 board.Element);
    board.AddElementToTracedList(&board.Element[0][0], 0, 6, trace, board.Element);
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(log.Count("MatrixData AddElementToTracedList refused row:0 Col:6"), 2);
}

TEST_F(TraceTest, SteppingBackUnmarksTheEntryButLeavesRemovalToTheCaller) {
    add(0, 0);
    add(0, 1);
    add(0, 2);
    MatrixData::TracedList& trace = board.TracedElementList();
    // The index 2 names an entry of the trace, not a column. The call takes the mark off that cell
    // but leaves the list at three entries, so the caller has to follow it with pop_back.
    board.RemoveLastElementToTracedList(trace, board.Element, 2);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_EQ(selectedOfFirstRow(), (std::vector<std::int32_t>{1, 1, 0, 0, 0, 0}));
    trace.pop_back();

    // Once removed the cell can be traced again.
    add(0, 2);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_EQ(selectedOfFirstRow(), (std::vector<std::int32_t>{1, 1, 1, 0, 0, 0}));

    // Clears the Selected marks as well, although the name speaks only of the state.
    MatrixData::SetNoneToStateOfAllElement(board.Element);
    EXPECT_EQ(selectedOfFirstRow(), (std::vector<std::int32_t>(6, 0)));
}

TEST_F(TraceTest, StepBackOutsideTheTraceChangesNothing) {
    add(0, 0);
    test::BoardLogCapture log;
    // The trace has one entry, so index 1 is just past its end and -1 lies before its start. Each
    // call logs one line and leaves the mark of the first cell alone.
    board.RemoveLastElementToTracedList(board.TracedElementList(), board.Element, 1);
    board.RemoveLastElementToTracedList(board.TracedElementList(), board.Element, -1);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(selectedOfFirstRow(), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0}));
}

TEST(MatrixData, DropLetsEveryColumnFallKeepingItsOrder) {
    // Column 1 holds a piece, a gap, a piece, two gaps and a piece.
    MatrixData board(PlayType::Hard, PlayMode::MovesMode);
    test::FillGrid(board.Element, {"r1 . b5 . . g9", ". y2 . . . .", "b2 . . . . .",
                                   ". . R60 . . .", ". . . . . .", "g3 . . y4 . ."});
    // Tags the piece r1 so that it can be recognised after the fall. Two pieces lie below it in
    // column 1, so it must come to rest in row 4.
    board.Element[0][0].InstanceId = 11;
    board.DropAllElement();
    const Rows expected{". . . . . .",  ". . . . . .",   ". . . . . .",
                        "r1 . . . . .", "b2 . b5 . . .", "g3 y2 R60 y4 . g9"};
    EXPECT_EQ(test::DescribeGrid(board.Element), expected);

    // A piece's record content moves with it and takes its new place.
    const ElementData& moved = board.Element[3][0];
    EXPECT_EQ(moved.InstanceId, 11);
    EXPECT_EQ(moved.Row, 4);
    EXPECT_EQ(moved.Col, 1);
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            const ElementData& cell = board.Element[r][c];
            // Places are compared for occupied cells only.
            if (cell.ElementType != 0) {
                EXPECT_EQ(cell.Row, r + 1);
                EXPECT_EQ(cell.Col, c + 1);
            }
        }
    }
}

TEST(MatrixData, SumsPointsAndPiecesPerType) {
    MatrixData board(PlayType::Hard, PlayMode::MovesMode);
    test::FillGrid(board.Element,
                   {"r1 r2 . . . .", ". R60 . . . .", ". . g3 . . .", ".", ".", ". . . . . G90"});
    std::vector<std::int32_t> points;
    std::vector<std::int32_t> numbers;
    board.GetSumEachElementsPoints(points, numbers, 8);
    // Slots follow the element types, dots first and cubes after them. The red dots give 1 + 2 = 3
    // points and two pieces in slot 0, and the red cube has its own slot 4.
    EXPECT_EQ(points, (std::vector<std::int32_t>{3, 0, 0, 3, 60, 0, 0, 90}));
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{2, 0, 0, 1, 1, 0, 0, 1}));

    // A table too short for cubes counts only the types it has slots for.
    board.GetSumEachElementsPoints(points, numbers, 4);
    // The vectors still held the eight-slot result, so this also shows that they are cleared and
    // resized. Left-over values would turn the 3 in slot 0 into 6.
    EXPECT_EQ(points, (std::vector<std::int32_t>{3, 0, 0, 3}));
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{2, 0, 0, 1}));
}

} // namespace
} // namespace zt
