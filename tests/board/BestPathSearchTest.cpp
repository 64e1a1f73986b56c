#include "AdversarialBoards.h"
#include "BestPathSearchReference.h"
#include "BoardBuilder.h"
#include "board/BestPathSearchReuse.h"
#include "board/MatrixData.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace zt {
namespace {

using Rows = std::array<std::string, RowMax>;

std::vector<PathElement> pathOf(std::initializer_list<std::array<int, 2>> cells,
                                const MatrixData& board) {
    std::vector<PathElement> path;
    for (const auto& [row, col] : cells) {
        const ElementData& record = board.Element[row - 1][col - 1];
        path.push_back({row, col, record.ElementType, record.Points});
    }
    return path;
}

void expectSamePaths(const std::vector<ElementsPathList>& actual,
                     const std::vector<ElementsPathList>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t t = 0; t < actual.size(); ++t) {
        SCOPED_TRACE(testing::Message() << "element type " << t + 1);
        EXPECT_EQ(actual[t].PathList, expected[t].PathList);
        EXPECT_EQ(actual[t].TotalPoints, expected[t].TotalPoints);
        EXPECT_EQ(actual[t].Priority, expected[t].Priority);
    }
}

// A red line of 1, 2, 3, 4 along the top row and nothing else: small enough to follow the visit
// counter by hand. A child is entered while its parent's counter + 1 is below the budget;
// entering adds 2, coming back takes 1.
TEST(BestPathSearch, TheBudgetCountsCellsEnteredPerStartCell) {
    struct Case {
        int budget;
        std::initializer_list<std::array<int, 2>> path;
        std::int32_t totalPoints;
    };
    const Case cases[] = {
        // The third cell of any path would receive counter 4: nothing of 3 is ever found.
        {4, {}, 0},
        // From (1,1) the path 1-2-3 (60); from (1,4) the path 4-3-2 is worth more (90).
        {5, {{1, 4}, {1, 3}, {1, 2}}, 90},
        // From (1,2): the dead end (1,1) first, then 2-3-4 is reached before 4-3-2.
        {6, {{1, 2}, {1, 3}, {1, 4}}, 90},
        // The whole line from (1,1), evaluated before its own prefixes.
        {7, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}, 100},
        {20000, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "budget " << c.budget);
        MatrixData board(PlayType::Easy, PlayMode::MovesMode);
        test::FillGrid(board.Element, {"r1 r2 r3 r4 . .", ". . . . . .", ". . . . . .",
                                       ". . . . . .", ". . . . . .", ". . . . . ."});
        EXPECT_EQ(board.SearchBestPath(board, c.budget), c.totalPoints > 0);
        EXPECT_EQ(board.SearchDepth(), c.budget);
        EXPECT_EQ(board.BestPath[0].PathList, pathOf(c.path, board));
        EXPECT_EQ(board.BestPath[0].TotalPoints, c.totalPoints);
        EXPECT_EQ(board.BestPath[0].Priority, 0);
    }
}

TEST(BestPathSearch, KeepsTheBestPathOfEveryTypeAndTheFirstAmongEquals) {
    MatrixData board(PlayType::Easy, PlayMode::MovesMode);
    test::FillGrid(board.Element, {"r1 r1 r1 . b2 b3", ". . . . b4 .", ". . . . . .",
                                   "y5 y5 . . . .", ". . . . . .", "r1 r1 r1 . g1 g1"});
    EXPECT_TRUE(board.SearchBestPath(board, 20000));
    ASSERT_EQ(board.BestPath.size(), 4u);
    // Two red lines worth 300 each: the one whose start comes first in reading order stays.
    EXPECT_EQ(board.BestPath[0].PathList, pathOf({{1, 1}, {1, 2}, {1, 3}}, board));
    EXPECT_EQ(board.BestPath[0].TotalPoints, 300);
    // The blue corner: every order scores 9; the first path found starts at (1,5).
    EXPECT_EQ(board.BestPath[1].PathList, pathOf({{1, 5}, {1, 6}, {2, 5}}, board));
    EXPECT_EQ(board.BestPath[1].TotalPoints, 90);
    // Pairs are no path.
    for (std::size_t t : {2u, 3u}) {
        EXPECT_TRUE(board.BestPath[t].PathList.empty());
        EXPECT_EQ(board.BestPath[t].TotalPoints, 0);
    }
    for (const auto& row : board.Element) {
        for (const ElementData& cell : row) {
            EXPECT_EQ(cell.State, 0);
        }
    }
}

TEST(BestPathSearch, ABoardWithoutAGroupLeavesEveryEntryEmpty) {
    const Rows pairsOnly = {"r1 r1 . b1 b1 .", ". . . . . .", "y1 . g1 . R5 R5",
                            "y1 . g1 . . .",   ". . . . . .", ". . . . . ."};
    for (PlayType type : {PlayType::Easy, PlayType::Hard}) {
        SCOPED_TRACE(ToInt(type));
        MatrixData board(type, PlayMode::MovesMode);
        test::FillGrid(board.Element, pairsOnly);
        // A previous search's result must not survive.
        board.BestPath[0].TotalPoints = 77;
        board.BestPath[0].PathList.push_back({1, 1, 1, 1});
        EXPECT_FALSE(board.SearchBestPath(board, 20000));
        EXPECT_EQ(board.BestPath.size(), type == PlayType::Hard ? 8u : 4u);
        for (const ElementsPathList& entry : board.BestPath) {
            EXPECT_TRUE(entry.PathList.empty());
            EXPECT_EQ(entry.TotalPoints, 0);
            EXPECT_EQ(entry.Priority, 0);
        }
    }
}

// On the hard type the last cell of a dot path becomes a cube, so a path that ends beside cubes
// of its colour is worth more. A red cube of 60 at (5,4) gives 600 to its own cell and 60 to
// every other cell of column 4.
TEST(BestPathSearch, CubesOfTheColourPullTheHardPathTowardsThem) {
    MatrixData board(PlayType::Hard, PlayMode::MovesMode);
    test::FillGrid(board.Element, {"r1 r1 r1 . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                                   ". . . R60 . .", "r1 r1 r1 . . ."});
    EXPECT_TRUE(board.SearchBestPath(board, 20000));
    ASSERT_EQ(board.BestPath.size(), 8u);
    // Ending at (1,3) touches (1,4) and (2,4): 120. Ending at (6,3) touches (5,4) and (6,4): 660.
    EXPECT_EQ(board.BestPath[0].PathList, pathOf({{6, 1}, {6, 2}, {6, 3}}, board));
    EXPECT_EQ(board.BestPath[0].TotalPoints, 300);
    EXPECT_EQ(board.BestPath[0].Priority, 660);

    // The same board on the easy type (the cube is no piece there) keeps the first line.
    MatrixData easy(PlayType::Easy, PlayMode::MovesMode);
    test::FillGrid(easy.Element, {"r1 r1 r1 . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                                  ". . . . . .", "r1 r1 r1 . . ."});
    EXPECT_TRUE(easy.SearchBestPath(easy, 20000));
    EXPECT_EQ(easy.BestPath[0].PathList, pathOf({{1, 1}, {1, 2}, {1, 3}}, easy));
    EXPECT_EQ(easy.BestPath[0].Priority, 0);
}

TEST(BestPathSearch, CubePathsScoreTheirPointsAndCarryNoCubeValue) {
    MatrixData board(PlayType::Hard, PlayMode::MovesMode);
    test::FillGrid(board.Element, {"R60 R60 R60 . . .", "r2 r2 r2 . . .", ". . . . . .",
                                   ". . . . . .", ". . . . . .", ". . . . . ."});
    EXPECT_TRUE(board.SearchBestPath(board, 20000));
    const ElementsPathList& cubes = board.BestPath[ToInt(ElementType::CubeRed) - 1];
    EXPECT_EQ(cubes.PathList.size(), 3u);
    EXPECT_EQ(cubes.TotalPoints, 18000); // 60 x 10 x 3, times 10
    EXPECT_EQ(cubes.Priority, 0);
    // The dots below them (a combo, 60) end beside two of the cubes' own cells either way:
    // 600 + 600 + three cells of the columns below, 60 each. Of the two equal paths the first
    // found, from (2,1), stays.
    const ElementsPathList& dots = board.BestPath[0];
    EXPECT_EQ(dots.PathList, pathOf({{2, 1}, {2, 2}, {2, 3}}, board));
    EXPECT_EQ(dots.TotalPoints, 600);
    EXPECT_EQ(dots.Priority, 1380);
}

// Random boards of every kind, searched by the game and by the plain recursive reference: every
// entry must agree, cell for cell.
struct RandomBoardKind {
    const char* name;
    PlayType type;
    PlayMode mode;
    int colours;     // dot colours in use
    int cubeChance;  // percent of pieces that are cubes (hard type)
    int emptyChance; // percent of empty cells
    int maxPoints;   // dots carry 1..maxPoints
    // When not empty, every piece carries one of these instead.
    std::vector<std::int32_t> numbers = {};
    // When not empty, every cube carries one of these (after numbers).
    std::vector<std::int32_t> cubeNumbers = {};
};

MatrixData::ElementMatrix randomGrid(std::mt19937& random, const RandomBoardKind& kind) {
    MatrixData::ElementMatrix grid{};
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            ElementData& cell = grid[r][c];
            cell.Row = r + 1;
            cell.Col = c + 1;
            if (static_cast<int>(random() % 100) < kind.emptyChance) {
                continue;
            }
            cell.ElementType = 1 + static_cast<int>(random() % kind.colours);
            cell.Points = 1 + static_cast<int>(random() % kind.maxPoints);
            if (kind.type == PlayType::Hard && static_cast<int>(random() % 100) < kind.cubeChance) {
                cell.ElementType += 4;
                cell.Points = 30 * (1 + static_cast<int>(random() % 3));
            }
            if (!kind.numbers.empty()) {
                cell.Points = kind.numbers[random() % kind.numbers.size()];
            }
            if (!kind.cubeNumbers.empty() && cell.ElementType > 4) {
                cell.Points = kind.cubeNumbers[random() % kind.cubeNumbers.size()];
            }
        }
    }
    return grid;
}

// Searches the board as the game does and as the plain recursive reference does, and expects
// the same entry for every type, cell for cell, and a path found exactly when the reference
// has one. Answers whether the game's search found a path.
bool expectSameAsThePlainSearch(PlayType type, PlayMode mode, const MatrixData::ElementMatrix& grid,
                                int budget) {
    MatrixData board(type, mode);
    board.Element = grid;
    test::ReferenceSearch reference(type, board.GetPlayTypeMode(), grid);
    const std::vector<ElementsPathList> expected = reference.SearchBestPath(budget);
    bool anyPath = false;
    for (const ElementsPathList& entry : expected) {
        anyPath = anyPath || !entry.PathList.empty();
    }
    const bool found = board.SearchBestPath(board, budget);
    EXPECT_EQ(found, anyPath);
    expectSamePaths(board.BestPath, expected);
    return found;
}

MatrixData::ElementMatrix gridOf(const Rows& rows) {
    MatrixData::ElementMatrix grid{};
    test::FillGrid(grid, rows);
    return grid;
}

TEST(BestPathSearch, AgreesWithThePlainSearchOnRandomBoards) {
    const RandomBoardKind kinds[] = {
        {"easy, four colours", PlayType::Easy, PlayMode::MovesMode, 4, 0, 0, 3},
        {"easy, two colours, gaps", PlayType::Easy, PlayMode::MovesMode, 2, 0, 15, 3},
        {"easy, one colour", PlayType::Easy, PlayMode::MovesMode, 1, 0, 0, 3},
        {"hard, four colours", PlayType::Hard, PlayMode::MovesMode, 4, 25, 0, 3},
        {"hard, two colours", PlayType::Hard, PlayMode::MovesMode, 2, 15, 0, 3},
        {"hard, one colour crowded with cubes", PlayType::Hard, PlayMode::MovesMode, 1, 40, 5, 2},
        {"hard, one colour, few cubes", PlayType::Hard, PlayMode::MovesMode, 1, 10, 0, 3},
        {"time", PlayType::Easy, PlayMode::TimeMode, 3, 0, 0, 2},
        // Dots beside big cubes are worth more for their cube value than for their score, so
        // a subtree's best score and its best cube value belong to different paths.
        {"hard, one colour, big cubes",
         PlayType::Hard,
         PlayMode::MovesMode,
         1,
         30,
         0,
         3,
         {},
         {30, 60, 90, 120, 300}},
    };
    std::mt19937 random(20261222);
    for (const RandomBoardKind& kind : kinds) {
        for (int budget : {4, 5, 500, 20000}) {
            // The crowded boards cost the plain search real time at the full budget; they are
            // also where the search reuses subtrees, so a few of them are worth it.
            const int boards = kind.colours == 1 && budget == 20000 ? 2 : 30;
            for (int i = 0; i < boards; ++i) {
                const MatrixData::ElementMatrix grid = randomGrid(random, kind);
                SCOPED_TRACE(testing::Message()
                             << kind.name << ", budget " << budget << ", board\n"
                             << testing::PrintToString(test::DescribeGrid(grid)));
                expectSameAsThePlainSearch(kind.type, kind.mode, grid, budget);
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

// Where the budget runs out inside a subtree the search has met before, the walk must not reuse
// it: crowded boards with budgets that end at every depth.
TEST(BestPathSearch, AgreesWithThePlainSearchWhereverTheBudgetRunsOut) {
    const RandomBoardKind kinds[] = {
        {"easy, one colour", PlayType::Easy, PlayMode::MovesMode, 1, 0, 0, 2},
        {"hard, one colour", PlayType::Hard, PlayMode::MovesMode, 1, 10, 0, 2},
    };
    // Found by a random search: on these boards a subtree met before would be cut short by the
    // budget (on the second one by its very first step, on the third one, a subtree only
    // counted, by a peak that reaches the budget exactly), and counting it whole would refuse a
    // later neighbour that leads to the best path.
    struct Case {
        PlayType type;
        Rows rows;
        int budget;
    };
    const Case cases[] = {
        {PlayType::Easy,
         {"r2 r3 r2 b2 b1 r3", "r2 r1 r2 r1 r1 b2", "b2 r2 r2 b3 b1 r3", "b1 r3 b2 r3 r1 b1",
          "b3 r3 r2 b2 r2 b1", "r3 b1 r2 r3 r1 b3"},
         587},
        {PlayType::Hard,
         {"r2 r1 r2 r1 r1 r1", "r1 r2 r2 r2 r1 r1", "R90 r1 r1 r1 r2 r2", "r1 r2 r1 r2 r1 r1",
          "r2 r2 r1 r2 r2 r1", "r1 r2 r1 r1 R60 r2"},
         291},
        {PlayType::Hard,
         {"r3 r3 r2 r2 r1 r1", "R60 r3 r1 r3 r1 b3", "r2 r3 r2 r2 r1 r1", "r3 r1 r3 r3 r1 r2",
          "r3 r3 R60 r2 R120 r1", "r2 r3 r1 r2 r3 r1"},
         88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        expectSameAsThePlainSearch(c.type, PlayMode::MovesMode, gridOf(c.rows), c.budget);
    }
    std::mt19937 random(99);
    for (const RandomBoardKind& kind : kinds) {
        for (int i = 0; i < 60; ++i) {
            const int budget = 40 + static_cast<int>(random() % 3000);
            const MatrixData::ElementMatrix grid = randomGrid(random, kind);
            SCOPED_TRACE(testing::Message() << kind.name << ", budget " << budget << ", board\n"
                                            << testing::PrintToString(test::DescribeGrid(grid)));
            expectSameAsThePlainSearch(kind.type, kind.mode, grid, budget);
            if (HasFailure()) {
                return;
            }
        }
    }
}

// Boards whose numbers no game deals: 0, negative, at the 32-bit limits, where scores and cube
// values saturate.
std::vector<RandomBoardKind> unusualNumberKinds() {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    return {
        {"easy, one colour, zeros", PlayType::Easy, PlayMode::MovesMode, 1, 0, 0, 1, {0, 0, 1}},
        {"easy, one colour, negatives",
         PlayType::Easy,
         PlayMode::MovesMode,
         1,
         0,
         0,
         1,
         {-2, -1, 1, 2}},
        {"hard, one colour, negatives",
         PlayType::Hard,
         PlayMode::MovesMode,
         1,
         20,
         0,
         1,
         {-60, -1, 1, 3, 60}},
        {"easy, two colours, near the limit",
         PlayType::Easy,
         PlayMode::MovesMode,
         2,
         0,
         0,
         1,
         {1, 2, Max / 40, Max - 1, Max}},
        {"hard, one colour, huge cubes",
         PlayType::Hard,
         PlayMode::MovesMode,
         1,
         30,
         0,
         1,
         {1, 2, Max / 3, Max}},
        {"easy, one colour, all equal", PlayType::Easy, PlayMode::MovesMode, 1, 0, 0, 1, {7}},
        // Runs of negative numbers: a combo makes a sum more negative, and more combos
        // multiply it further down.
        {"easy, one colour, negative runs",
         PlayType::Easy,
         PlayMode::MovesMode,
         1,
         0,
         0,
         1,
         {-3, -3, -1, 2, 2}},
        {"easy, one colour, all equal and negative",
         PlayType::Easy,
         PlayMode::MovesMode,
         1,
         0,
         0,
         1,
         {-7}},
        // Every dot path scores below 0, and only its cube value can lift it above.
        {"hard, one colour, negative dots beside cubes",
         PlayType::Hard,
         PlayMode::MovesMode,
         1,
         30,
         0,
         3,
         {-3, -2, -1},
         {30, 300, 3000}},
        // Cubes that take cube values below 0, and cubes whose cube values saturate.
        {"hard, one colour, negative cubes",
         PlayType::Hard,
         PlayMode::MovesMode,
         1,
         30,
         0,
         3,
         {},
         {-300, -30, 30, 300}},
        {"hard, one colour, cube values at the limit",
         PlayType::Hard,
         PlayMode::MovesMode,
         1,
         25,
         0,
         3,
         {},
         {30, Max / 9, Max}},
    };
}

// The search skips subtrees whose paths cannot beat the best of their type, judged by bounds
// on what their paths add to the path that enters them. Unusual numbers must not change what
// it finds.
TEST(BestPathSearch, AgreesWithThePlainSearchOnUnusualNumbers) {
    std::mt19937 random(4711);
    for (const RandomBoardKind& kind : unusualNumberKinds()) {
        for (int i = 0; i < 8; ++i) {
            const int budget = i < 2 ? 20000 : 5 + static_cast<int>(random() % 3000);
            const MatrixData::ElementMatrix grid = randomGrid(random, kind);
            SCOPED_TRACE(testing::Message() << kind.name << ", budget " << budget << ", board\n"
                                            << testing::PrintToString(test::DescribeGrid(grid)));
            expectSameAsThePlainSearch(kind.type, kind.mode, grid, budget);
            if (HasFailure()) {
                return;
            }
        }
    }
}

// Boards found by a random search where a sum below 0 meets cube values. On the first board a skip
// that multiplied a negative sum by its most combos would drop a dot path that its cube value makes
// the best; on the second, a known subtree met with fewer combos than before holds a path whose sum
// is below 0 and whose cube value alone is worth more than the subtree's cover.
TEST(BestPathSearch, AgreesWithThePlainSearchWhereSumsBelowZeroMeetCubeValues) {
    const struct {
        Rows rows;
        int budget;
    } found[] = {
        {{"R30 r-2 r1 r1 R300 r1", "R3000 r-2 r-2 r-2 R300 R300", "R300 R30 r-2 r1 r1 R3000",
          "R30 r-2 r-2 r-2 r-2 r-1", "r1 r-2 R300 r1 r-2 R3000", "R30 R3000 r-1 r-2 r-2 r-2"},
         20000},
        {{"r-3 r-1 r-1 b3 r2 R-90", "b2 r2 r3 r3 r3 r-1", "r1 r-3 r-3 R120 r-2 b2",
          "R60 r1 r2 r-3 r1 r1", "r2 R-120 R-90 r-1 r1 r-1", "r2 b3 R-120 r-2 r1 r3"},
         506},
    };
    for (const auto& [rows, budget] : found) {
        SCOPED_TRACE(budget);
        expectSameAsThePlainSearch(PlayType::Hard, PlayMode::MovesMode, gridOf(rows), budget);
    }
}

// A known subtree's cover, moved to an entering path with other combos, still bounds every path
// below: checked on made-up sets of paths, each a sum, the combos it adds and a cube value.
TEST(BestPathSearch, ACoverMovedToOtherCombosBoundsEveryPath) {
    struct Path {
        std::int64_t sum;
        std::int64_t combos;
        std::int32_t priority;
    };
    const auto multiplier = [](std::int64_t c) { return c >= 2 ? c : std::int64_t{1}; };
    const auto highestWorth = [&](const std::vector<Path>& paths, std::int64_t entering) {
        std::int64_t most = pathwalk::reuse::kNoWorth;
        for (const Path& path : paths) {
            most =
                std::max(most, 10 * path.sum * multiplier(entering + path.combos) + path.priority);
        }
        return most;
    };
    std::mt19937 random(16);
    for (int trial = 0; trial < 3000; ++trial) {
        const std::int64_t moreCombos = random() % 6;
        const auto minPriority = static_cast<std::int32_t>(random() % 400) - 200;
        const auto maxPriority = minPriority + static_cast<std::int32_t>(random() % 10000);
        // Sums mostly below 0 in every other trial, where cube values decide.
        const std::int64_t lowestSum = trial % 2 == 0 ? -300 : -30;
        std::vector<Path> paths(1 + random() % 4);
        for (Path& path : paths) {
            path.sum = lowestSum + static_cast<std::int64_t>(random() % 330);
            path.combos = static_cast<std::int64_t>(random() % (moreCombos + 1));
            path.priority =
                minPriority + static_cast<std::int32_t>(random() % (maxPriority - minPriority + 1));
        }
        const std::int64_t was = random() % 5;
        const std::int64_t cover = highestWorth(paths, was);
        for (std::int64_t combos = 0; combos <= 8; ++combos) {
            SCOPED_TRACE(testing::Message()
                         << "trial " << trial << ", " << was << " -> " << combos << " combos");
            EXPECT_GE(pathwalk::reuse::CoverWithCombos(cover, was, combos, moreCombos, maxPriority,
                                                       minPriority),
                      highestWorth(paths, combos));
        }
        if (HasFailure()) {
            return;
        }
    }
}

// The boards on which the search works hardest (found by the benchmark's search for slow
// boards) are where it reuses and skips the most: at the game's budget and at budgets that run
// out part way through a start cell's walk.
TEST(BestPathSearch, AgreesWithThePlainSearchOnTheSlowestBoardsKnown) {
    for (const test::AdversarialBoard& adversarial : test::AdversarialBoards()) {
        for (const int budget : {20000, 2999}) {
            SCOPED_TRACE(testing::Message() << adversarial.name << ", budget " << budget);
            EXPECT_TRUE(expectSameAsThePlainSearch(adversarial.type, PlayMode::MovesMode,
                                                   gridOf(adversarial.rows), budget));
        }
    }
}

// Red cubes of 300 give the dots beside them cube values worth more than their scores, so a
// subtree's best score and its best cube value belong to different paths; a subtree met again
// is skipped there by what its paths were worth when it was last met. A search for slow boards
// found these for a search without that skip, which walked ten to fifty times more cells on
// them.
TEST(BestPathSearch, AgreesWithThePlainSearchWhereCubeValuesDecide) {
    const Rows boards[] = {
        {"b3 r1 r3 r1 R90 r2", "r1 r1 r2 r2 R90 r2", "r1 r3 r1 y2 R300 r2", "r2 r2 R30 R30 r3 r1",
         "r1 r3 r3 r2 R30 R300", "r1 r2 r1 r2 R300 R60"},
        {"r2 R300 r3 r2 r2 r3", "r2 R90 r1 r2 r3 r1", "r2 R60 r2 b3 r1 r2", "r1 R300 r1 b2 r2 r3",
         "r2 R90 r2 r3 r1 r3", "r2 r2 r2 r3 r1 r2"},
    };
    for (const Rows& rows : boards) {
        for (const int budget : {20000, 2999}) {
            SCOPED_TRACE(testing::Message() << "budget " << budget << ", board\n"
                                            << testing::PrintToString(rows));
            EXPECT_TRUE(expectSameAsThePlainSearch(PlayType::Hard, PlayMode::MovesMode,
                                                   gridOf(rows), budget));
        }
    }
}

// What the search learns of a board's subtrees lasts for that search only: the next board may
// have the same shape with other numbers.
TEST(BestPathSearch, ForgetsTheLastBoardBetweenSearches) {
    const Rows shape = {"r1 r1 r1 r1 r1 r1", "r1 r1 r1 r1 r1 r1", "r1 r1 r1 r1 r1 r1",
                        "r1 r1 r1 r1 r1 r1", "r1 r1 r1 r1 r1 r1", "r1 r1 r1 r1 r1 r1"};
    MatrixData board(PlayType::Easy, PlayMode::MovesMode);
    test::FillGrid(board.Element, shape);
    (void)board.SearchBestPath(board, 3000);
    std::mt19937 random(8);
    for (auto& row : board.Element) {
        for (ElementData& cell : row) {
            cell.Points = 1 + static_cast<std::int32_t>(random() % 3);
        }
    }
    test::ReferenceSearch reference(PlayType::Easy, board.GetPlayTypeMode(), board.Element);
    (void)board.SearchBestPath(board, 3000);
    expectSamePaths(board.BestPath, reference.SearchBestPath(3000));
}

} // namespace
} // namespace zt
