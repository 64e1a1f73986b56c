/*
 * Drives the element pool and the board fill through a real LevelController, and checks bag
 * contents, per-colour sums, point ranges and the outcome of whole fills. A typical test sets
 * level, moves and goals first, then calls GetSumElementsPoints so the level knows the board, and
 * then draws. That order matters because a bag already in the pool keeps its old mix, and a
 * changed board or goal shows in the next bag. The fill tests go one step further and let
 * CreateNewElementsData write into the board, watching each placed cell through a callback. Cells
 * are reported with rows and columns from 1, while the grid arrays are indexed from 0.
 */
#include "board/ElementGeneration.h"

#include "BoardBuilder.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using Rows = std::array<std::string, RowMax>;
using ColourCounts = std::array<int, 5>; // index = dot type, [0] unused

// The next full bag: whatever is left of the current one is drawn first.
ColourCounts nextBag(LevelController& level) {
    // A leftover bag may have been mixed from older sums or goals, so it is thrown away before
    // anything is counted.
    while (!level.ElementTypePool().empty()) {
        level.PullElementType();
    }
    // The refill happens inside the draw, so the entry drawn first has already left the pool when
    // the rest can be read. It is counted by hand; without it one colour would come out one short.
    ColourCounts counts{};
    ++counts[static_cast<std::size_t>(level.PullElementType())];
    for (std::int32_t type : level.ElementTypePool()) {
        ++counts[static_cast<std::size_t>(type)];
    }
    return counts;
}

// One entry for each of the four colours. Slot 0 stays 0 because dot types start at 1, and a type
// above 4 would run past the array.
constexpr ColourCounts PlainBag{0, 1, 1, 1, 1};

// Every cell is a dot whose colour differs from all eight neighbours, and the two empty corners
// touch three different colours and no common cell: whatever fills them, no group of three can
// form.
const Rows NoGroupCanForm = {". b1 r1 b1 r1 .",   "y1 g1 y1 g1 y1 g1", "r1 b1 r1 b1 r1 b1",
                             "y1 g1 y1 g1 y1 g1", "r1 b1 r1 b1 r1 b1", "y1 g1 y1 g1 y1 g1"};

// The 36 empty cells shared by four colours give nine each, which is nine bags of one entry per
// colour. Running five attempts on one level checks that an attempt leaves no remainder that skews
// the counts of the next.
TEST(ElementGeneration, TheFirstBoardHoldsNineDotsOfEachColourInEveryAttempt) {
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        SCOPED_TRACE(seed);
        LevelController level(LevelController::ElementRate::Normal, 1, PlayType::Easy,
                              PlayMode::MovesMode);
        level.GetRandom().Seed(seed);
        MatrixData board(PlayType::Easy, PlayMode::MovesMode);
        level.GetSumElementsPoints(board);
        // The attempts write here while board.Element is passed as the grid to fill, so the two
        // can be compared separately at the end.
        MatrixData::ElementMatrix scratch{};
        for (int attempt = 0; attempt < 5; ++attempt) {
            std::vector<ElementData> created;
            CreateNewElements(level, scratch, board.Element, created);
            ASSERT_EQ(created.size(), 36u);
            ColourCounts counts{};
            for (std::size_t i = 0; i < created.size(); ++i) {
                const ElementData& piece = created[i];
                // Pieces are expected row by row from the top left. Index 7, for example, gives 7
                // / 6 + 1 = 2 and 7 % 6 + 1 = 2, the second cell of the second row.
                EXPECT_EQ(piece.Row, static_cast<int>(i) / ColMax + 1);
                EXPECT_EQ(piece.Col, static_cast<int>(i) % ColMax + 1);
                EXPECT_GE(piece.Points, 1);
                EXPECT_LE(piece.Points, 3);
                EXPECT_EQ(piece.InstanceId, 0);
                // One sum stands for three checks: it is zero when all three fields are, provided
                // none of them is negative.
                EXPECT_EQ(piece.Count + piece.State + piece.Selected, 0);
                EXPECT_EQ(scratch[piece.Row - 1][piece.Col - 1], piece);
                ++counts[static_cast<std::size_t>(piece.ElementType)];
            }
            EXPECT_EQ(counts, (ColourCounts{0, 9, 9, 9, 9}));
        }
        // The scratch attempts left the board alone.
        for (const auto& row : board.Element) {
            for (const ElementData& cell : row) {
                EXPECT_EQ(cell.ElementType, 0);
            }
        }
    }
}

// With only red still missing and red on the board, red's weight is the whole pool's: it gets
// the base rate (rounded half to even) as extra entries, the other colours one entry each.
TEST(ElementGeneration, ColoursStillNeededComeMoreOftenWhenMovesRunShort) {
    // redEntries is the expected count in one bag: red's own entry plus the rounded base rate.
    struct Case {
        std::int32_t level;
        std::int32_t movesLeft;
        int redEntries;
    };
    // At level 3 a base of 2.0 gives 1 + 2 = 3 entries. The row with 10 moves pins the rounding
    // rule: 0.5 goes to the even 0 and leaves 1 entry, where rounding half up would give 2. The
    // 1.5 rows cannot tell the two rules apart.
    const Case cases[] = {
        {3, 3, 3},  // base 2.0
        {3, 6, 3},  // 1.5 rounds to 2
        {3, 10, 1}, // 0.5 rounds to 0
        {3, 16, 1}, // 0.2
        {7, 3, 3},  // 1.5 rounds to 2
        {7, 8, 2},  // 1.0
        {7, 15, 1}, // 0.3
    };
    // Red has a single dot among twelve pieces, so it is present on the board but scarce.
    const Rows redIsRare = {"r1 b1 b1 y1 y1 g1", "b1 b1 y1 y1 g1 g1", ". . . . . .",
                            ". . . . . .",       ". . . . . .",       ". . . . . ."};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", moves " << c.movesLeft);
        LevelController level(LevelController::ElementRate::Normal, c.level, PlayType::Easy,
                              PlayMode::MovesMode);
        level.SetMovesCount(c.movesLeft);
        // Slider indices start at 0 for red, one below the dot type used in the bag counts. A
        // value of 150 leaves red's goal open, and the loop below closes the other three with 0.
        level.SetSliderValue(0, 150);
        for (int colour = 1; colour < 4; ++colour) {
            level.SetSliderValue(colour, 0);
        }
        MatrixData board(PlayType::Easy, PlayMode::MovesMode);
        test::FillGrid(board.Element, redIsRare);
        level.GetSumElementsPoints(board);
        // The constructor has already put a bag in the pool, so reading the next one is what shows
        // the moves and goals set above.
        EXPECT_EQ(nextBag(level), (ColourCounts{0, c.redEntries, 1, 1, 1}));
    }
}

// Each case removes one condition for the extra entries while the others still favour them, so a
// plain bag can be put down to that condition alone.
TEST(ElementGeneration, WithoutGoalsToMeetThePoolIsThePlainBag) {
    const Rows board = {"r1 b1 b1 y1 y1 g1", ". . . . . .", ". . . . . .",
                        ". . . . . .",       ". . . . . .", ". . . . . ."};
    struct Case {
        const char* name;
        PlayMode mode;
        bool goalsMet;
        LevelController::ElementRate rate;
    };
    const Case cases[] = {
        {"time mode", PlayMode::TimeMode, false, LevelController::ElementRate::Normal},
        {"every goal reached", PlayMode::MovesMode, true, LevelController::ElementRate::Normal},
        {"an unknown rate", PlayMode::MovesMode, false,
         static_cast<LevelController::ElementRate>(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelController level(c.rate, 1, PlayType::Easy, c.mode);
        // Two moves left is deliberately short, so the plain bag can't be explained by a
        // comfortable number of moves.
        level.SetMovesCount(2);
        if (c.goalsMet) {
            for (int colour = 0; colour < 4; ++colour) {
                level.SetSliderValue(colour, 0);
            }
        }
        MatrixData matrix(PlayType::Easy, c.mode);
        test::FillGrid(matrix.Element, board);
        level.GetSumElementsPoints(matrix);
        // Three bags in a row show that the mix stays plain across refills.
        for (int bag = 0; bag < 3; ++bag) {
            EXPECT_EQ(nextBag(level), PlainBag);
        }
    }
}

// A tutorial bag holds 14 entries: six for each of the two leading colours and one for each of the
// others.
TEST(ElementGeneration, TheTutorialBagFavoursTheTwoLeadingColours) {
    LevelController level(LevelController::ElementRate::Tutorial, 1, PlayType::Easy,
                          PlayMode::MovesMode);
    // Built before any board was seen: red and blue lead by default.
    ColourCounts first{};
    // The pool is read without drawing, so these counts also show that the constructor fills it.
    for (std::int32_t type : level.ElementTypePool()) {
        ++first[static_cast<std::size_t>(type)];
    }
    EXPECT_EQ(first, (ColourCounts{0, 6, 6, 1, 1}));

    MatrixData board(PlayType::Easy, PlayMode::MovesMode);
    // Green has 1 + 1 + 1 + 2 + 2 = 7 points on its five dots and yellow has 5 on its five, so
    // green has to be sorted first.
    test::FillGrid(board.Element, {"g1 g1 g1 y1 y1 r1", "g2 g2 y1 y1 y1 .", ". . . . . .",
                                   ". . . . . .", ". . . . . .", ". . . . . ."});
    level.GetSumElementsPoints(board);
    // Green and yellow have five pieces each; green's points break the tie.
    EXPECT_EQ(level.SumElementsPointsList()[0].ElementType, 4);
    EXPECT_EQ(level.SumElementsPointsList()[1].ElementType, 3);
    // The first bag, still weighted to red and blue, is drained before this one is built from the
    // new order.
    EXPECT_EQ(nextBag(level), (ColourCounts{0, 1, 1, 6, 6}));

    level.SetElementRateType(LevelController::ElementRate::Normal);
    EXPECT_EQ(level.ElementRateStatus(), LevelController::ElementRate::Normal);
}

// Red's dot and cube count 1 + 100 = 101 and carry 2 + 60 = 62 points, which puts red ahead of six
// blue dots. Green with one dot comes before yellow with none, and a colour missing from the board
// keeps its place in the list with 0. The total is 101 + 6 + 1 + 0 = 108.
TEST(ElementGeneration, ACubeWeighsAHundredDotsInItsColoursShare) {
    LevelController level(LevelController::ElementRate::Normal, 1, PlayType::Hard,
                          PlayMode::MovesMode);
    MatrixData board(PlayType::Hard, PlayMode::MovesMode);
    test::FillGrid(board.Element, {"b1 b2 b3 b1 b2 b3", "r2 R60 g1 . . .", ". . . . . .",
                                   ". . . . . .", ". . . . . .", ". . . . . ."});
    level.GetSumElementsPoints(board);
    const auto& list = level.SumElementsPointsList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].ElementType, 1);
    EXPECT_EQ(list[0].Numbers, 101);
    EXPECT_EQ(list[0].Points, 62);
    EXPECT_EQ(list[1].ElementType, 2);
    EXPECT_EQ(list[1].Numbers, 6);
    EXPECT_EQ(list[1].Points, 12);
    EXPECT_EQ(list[2].ElementType, 4);
    EXPECT_EQ(list[3].ElementType, 3);
    EXPECT_EQ(list[3].Numbers, 0);
    EXPECT_EQ(level.TotalSumElementsNumber(), 108);
}

TEST(ElementGeneration, NumbersOfNewDotsFollowTheLevel) {
    LevelController level(LevelController::ElementRate::Normal, 10, PlayType::Easy,
                          PlayMode::MovesMode);
    level.GetRandom().Seed(5);
    std::array<int, 3> seen{};
    for (int i = 0; i < 300; ++i) {
        const std::int32_t points = level.PullPoints();
        // The range runs from the level to the level plus 2. These are fatal asserts because the
        // value is used as an array index just below.
        ASSERT_GE(points, 10);
        ASSERT_LE(points, 12);
        ++seen[static_cast<std::size_t>(points - 10)];
    }
    // An even spread would give about 100 of each value in 300 draws. The bound of 60 leaves room
    // for chance but still catches a value that is rarely drawn.
    for (int count : seen) {
        EXPECT_GT(count, 60);
    }
}

TEST(ElementGeneration, AFillPlacesItsPiecesAndNamesTheFirstPlayableCell) {
    LevelController level(LevelController::ElementRate::Normal, 1, PlayType::Easy,
                          PlayMode::MovesMode);
    level.GetRandom().Seed(11);
    MatrixData board(PlayType::Easy, PlayMode::MovesMode);
    std::vector<std::array<int, 2>> placed;
    const FillResult result =
        CreateNewElementsData(board, level, [&](int row, int col, ElementData& record) {
            placed.push_back({row, col});
            // The callback must receive the board's own cell, not a copy, or an id stored through
            // the reference would be lost.
            EXPECT_EQ(&record, &board.Element[row - 1][col - 1]);
            record.InstanceId = 100 + row * 10 + col; // the view that now shows it
        });
    ASSERT_EQ(placed.size(), 36u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i],
                  (std::array<int, 2>{static_cast<int>(i) / 6 + 1, static_cast<int>(i) % 6 + 1}));
    }
    EXPECT_TRUE(result.HasMove);
    EXPECT_GE(result.Attempts, 1);
    int okRow = 0;
    int okCol = 0;
    // Here true from CheckNoMoreMove goes with a board that has a move, and the cell it reports
    // must be the one the fill returned.
    EXPECT_TRUE(board.CheckNoMoreMove(board.Element, okRow, okCol));
    EXPECT_EQ(result.SelectableRow, okRow);
    EXPECT_EQ(result.SelectableCol, okCol);
    // Array position [2][3] is row 3, column 4, so the callback stored 100 + 30 + 4 = 134.
    EXPECT_EQ(board.Element[2][3].InstanceId, 134);

    // A refill after a drop: only the empty cells change.
    const MatrixData::ElementMatrix before = board.Element;
    // Column index 4 is column 5 in the callback's numbering, which is why the refill below
    // reports {1, 5}, {2, 5} and {3, 5}.
    for (int r = 0; r < 3; ++r) {
        board.Element[r][4].ClearData();
    }
    placed.clear();
    CreateNewElementsData(board, level, [&](int row, int col, ElementData&) {
        placed.push_back({row, col});
    });
    EXPECT_EQ(placed, (std::vector<std::array<int, 2>>{{1, 5}, {2, 5}, {3, 5}}));
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            if (c == 4 && r < 3) {
                EXPECT_NE(board.Element[r][c].ElementType, 0);
                // The second callback assigns no id, so a refilled cell must not still carry the
                // one its former piece had.
                EXPECT_EQ(board.Element[r][c].InstanceId, 0);
            } else {
                EXPECT_EQ(board.Element[r][c], before[r][c]);
            }
        }
    }
}

TEST(ElementGeneration, OneSeedFillsTheSameBoard) {
    std::array<MatrixData::ElementMatrix, 2> boards;
    // Level and board are built anew for each pass, so no half-used bag or earlier sum can make
    // the two runs differ.
    for (auto& grid : boards) {
        LevelController level(LevelController::ElementRate::Normal, 4, PlayType::Hard,
                              PlayMode::MovesMode);
        level.GetRandom().Seed(2026);
        MatrixData board(PlayType::Hard, PlayMode::MovesMode);
        CreateNewElementsData(board, level);
        grid = board.Element;
    }
    // Comparing the text form prints both boards on failure. It covers type and points, not the
    // remaining fields of a record.
    EXPECT_EQ(test::DescribeGrid(boards[0]), test::DescribeGrid(boards[1]));
}

TEST(ElementGeneration, AfterAHundredAndOneFailedAttemptsTheLastOneIsPlacedAnyway) {
    LevelController level(LevelController::ElementRate::Normal, 1, PlayType::Easy,
                          PlayMode::MovesMode);
    MatrixData board(PlayType::Easy, PlayMode::MovesMode);
    test::FillGrid(board.Element, NoGroupCanForm);
    int placed = 0;
    const FillResult result =
        CreateNewElementsData(board, level, [&](int, int, ElementData&) { ++placed; });
    // No attempt can succeed on this board, so the search has to stop at its limit and report no
    // playable cell, shown as row and column 0.
    EXPECT_EQ(result.Attempts, MaxFillAttempts);
    EXPECT_FALSE(result.HasMove);
    EXPECT_EQ(result.SelectableRow, 0);
    EXPECT_EQ(result.SelectableCol, 0);
    // The callback runs for the two pieces finally placed, not once per failed attempt.
    EXPECT_EQ(placed, 2);
    EXPECT_NE(board.Element[0][0].ElementType, 0);
    EXPECT_NE(board.Element[0][5].ElementType, 0);

    // A full board without a group: nothing to draw, and no point in trying again.
    const FillResult full = CreateNewElementsData(board, level);
    EXPECT_EQ(full.Attempts, 1);
    EXPECT_FALSE(full.HasMove);
}

} // namespace
} // namespace zt
