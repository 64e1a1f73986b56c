/*
 * Tests the record of the best path played so far, together with the board as it looked at that
 * moment. A path is traced on the live board, then TakeSnapShot scores it and replaces the stored
 * shot only if the score is higher. The shot, and the separate backup of the final board, must be
 * real copies that later play does not touch. Further tests rebuild a shot from saved cells and
 * check the running maximum over the pieces on a board.
 */
#include "BoardBuilder.h"
#include "BoardLogCapture.h"
#include "board/MatrixData.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using Rows = std::array<std::string, RowMax>;

// Chosen so that three paths have clearly ordered scores: the blue dots give 4 + 5 + 6 = 15, row 2
// gives 2 + 2 + 3 = 7, and the three red ones form a combo worth 30.
const Rows Board = {"r1 r1 r1 b4 b5 b6", "y2 y2 g3 . . .", ". . . . . .",
                    ". . . . . .",       ". . . . . .",    ". . . . . ."};

class SnapShotTest : public ::testing::Test {
protected:
    SnapShotTest() { test::FillGrid(board.Element, Board); }

    // Traces the given 1-based cells the way the touch input does.
    void trace(std::initializer_list<std::array<int, 2>> cells) {
        // Marks and list are reset separately, since emptying a list of pointers does not change
        // the cells they point to. Marks left from the previous path would otherwise end up in the
        // next shot.
        board.SetNoneToStateOfAllElement(board.Element);
        board.TracedElementList().clear();
        for (const auto& [row, col] : cells) {
            board.AddElementToTracedList(&board.Element[row - 1][col - 1], row - 1, col - 1,
                                         board.TracedElementList(), board.Element);
        }
    }

    MatrixData board{PlayType::Easy, PlayMode::MovesMode};
};

TEST_F(SnapShotTest, OnlyAPathThatBeatsTheBestSoFarIsRecorded) {
    struct Step {
        const char* name;
        std::initializer_list<std::array<int, 2>> cells;
        std::int32_t bestPoints;
        std::size_t bestLength;
    };
    // The steps build on each other, so bestPoints is a running maximum. The last one traces a
    // single piece worth 4, which does not beat 30, and the shot keeps its three entries.
    const Step steps[] = {
        {"the first path always beats 0", {{1, 4}, {1, 5}, {1, 6}}, 15, 3},
        {"an equal score keeps the earlier shot", {{1, 6}, {1, 5}, {1, 4}}, 15, 3},
        {"a lower score", {{2, 1}, {2, 2}, {2, 3}}, 15, 3},
        {"a combo beats it", {{1, 1}, {1, 2}, {1, 3}}, 30, 3},
        {"a single removed piece is a shot of one entry when it is worth more", {{1, 4}}, 30, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        trace(step.cells);
        board.TakeSnapShot();
        EXPECT_EQ(board.SnapShotPoints(), step.bestPoints);
        EXPECT_EQ(board.SnapShotTracedElementList.size(), step.bestLength);
    }
    // The shot of the combo: its path in trace order, the board with the path still marked.
    trace({{1, 1}, {1, 2}, {1, 3}});
    // Whole records are compared, including the Selected mark. That is why the combo is traced
    // again first: the last step of the loop had cleared its marks.
    const std::vector<ElementData> expectedPath = {board.Element[0][0], board.Element[0][1],
                                                   board.Element[0][2]};
    EXPECT_EQ(board.SnapShotTracedElementList, expectedPath);
    EXPECT_EQ(board.SnapShotElement[0][0].Selected, 1);
}

TEST_F(SnapShotTest, ASinglePieceWorthMoreThanEveryPathBecomesTheBestShot) {
    // Raises the green piece at row 2, column 3 above the 15 points of the blue path traced first.
    board.Element[1][2].Points = 50;
    trace({{1, 4}, {1, 5}, {1, 6}});
    board.TakeSnapShot();
    trace({{2, 3}});
    board.TakeSnapShot();
    EXPECT_EQ(board.SnapShotPoints(), 50);
    // The path of the earlier shot had three entries, so it has been replaced and not extended.
    ASSERT_EQ(board.SnapShotTracedElementList.size(), 1u);
    EXPECT_EQ(board.SnapShotTracedElementList[0].Points, 50);
}

TEST_F(SnapShotTest, TheShotIsACopyThatLaterChangesOfTheBoardLeaveAlone) {
    trace({{1, 1}, {1, 2}, {1, 3}});
    board.TakeSnapShot();
    // Both parts of the shot are copied aside so that they can be compared after the board has
    // changed.
    const MatrixData::ElementMatrix shot = board.SnapShotElement;
    const std::vector<ElementData> path = board.SnapShotTracedElementList;
    EXPECT_EQ(shot, board.Element);

    // Plays on as after a real move: the traced pieces vanish, the rest falls and one cell gets
    // new points. A shot that still referred to the live cells would change along with them.
    for (int c = 0; c < 3; ++c) {
        board.Element[0][c].ClearData();
    }
    board.DropAllElement();
    board.Element[5][5].Points = 99;
    EXPECT_EQ(board.SnapShotElement, shot);
    EXPECT_EQ(board.SnapShotTracedElementList, path);
}

TEST_F(SnapShotTest, RestoringTakesTheSavedBoardInReadingOrderAndThePathWhenThereIsOne) {
    std::vector<ElementData> saved;
    for (int i = 0; i < RowMax * ColMax; ++i) {
        // The points equal the index, which makes each record unique and a misplaced cell visible.
        // Index 7 becomes row 7 / 6 + 1 = 2 and column 7 % 6 + 1 = 2, so it is expected at [1][1].
        saved.push_back({i / 6 + 1, i % 6 + 1, 0, 1 + i % 8, i, 0, 0, 0});
    }
    const std::vector<ElementData> savedPath = {saved[7], saved[8], saved[9]};

    board.SetSnapShotElementFromGameData(saved, savedPath);
    EXPECT_EQ(board.SnapShotElement[1][1], saved[7]);
    EXPECT_EQ(board.SnapShotElement[5][5], saved[35]);
    EXPECT_EQ(board.SnapShotTracedElementList, savedPath);

    // An empty path must also remove the one restored by the call before.
    board.SetSnapShotElementFromGameData(saved, {});
    EXPECT_TRUE(board.SnapShotTracedElementList.empty());

    // A damaged save with too few cells: what is there is used, the rest is empty, one line.
    test::BoardLogCapture log;
    board.SetSnapShotElementFromGameData(std::span(saved).first(10), {});
    EXPECT_EQ(board.SnapShotElement[1][3], saved[9]);
    // The earlier restore had filled this cell, so the missing ones have to be overwritten. The
    // empty record still carries its own place, row 2 and column 5.
    EXPECT_EQ(board.SnapShotElement[1][4], (ElementData{2, 5, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(log.Count("MatrixData SetSnapShotElementFromGameData saved cells:10"), 1);
}

TEST_F(SnapShotTest, TheFinalBoardIsKeptAsAnIndependentCopy) {
    board.BackupElementDataForSnapshot();
    // Taken before the live board is changed, because the backup must match the state at the time
    // of the call.
    const MatrixData::ElementMatrix final = board.Element;
    board.Element[0][0].Points = 1234;
    EXPECT_EQ(board.ElementBackup, final);
}

TEST(SnapShot, TheHighestPieceRaisesTheRunningMaximum) {
    struct Case {
        const char* name;
        Rows rows;
        // Number and type are both input and output: the maximum so far goes in, and it is
        // replaced only by a piece with more points.
        std::int32_t startNumber;
        std::int32_t startType;
        std::int32_t number;
        std::int32_t type;
    };
    const Rows none = {". . . . . .", ". . . . . .", ". . . . . .",
                       ". . . . . .", ". . . . . .", ". . . . . ."};
    // With equal points the first piece in reading order wins, here the yellow 9 in row 1 before
    // the green 9 in row 3. The type comes out as a zero-based index, so the green cube, last of
    // the eight types, gives 7.
    const Case cases[] = {
        {"5, 9, 9 over 7: the first 9",
         {"b5 . y9 . . .", ". . . . . .", "g9 . . . . .", ". . . . . .", ". . . . . .",
          ". . . . . ."},
         7,
         1,
         9,
         2},
        {"a cube counts as its cube type",
         {"r3 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
          ". . . . G90 ."},
         7,
         1,
         90,
         7},
        {"nothing above the maximum",
         {"r3 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
          ". . . . . ."},
         7,
         1,
         7,
         1},
        {"an empty board", none, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatrixData board(PlayType::Hard, PlayMode::MovesMode);
        test::FillGrid(board.Element, c.rows);
        std::int32_t number = c.startNumber;
        std::int32_t type = c.startType;
        board.GetMaxElementInfo(number, type);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(type, c.type);
    }
}

} // namespace
} // namespace zt
