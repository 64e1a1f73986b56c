#include "BestPathSearchReference.h"
#include "BoardBuilder.h"
#include "BoardLogCapture.h"
#include "board/MatrixData.h"
#include "board/PathScore.h"

#include <gtest/gtest.h>
#include <random>

namespace zt {
namespace {

using Rows = std::array<std::string, RowMax>;

struct Way {
    PlayType type;
    PlayMode mode;
};

// Type and mode travel together because the same step number asks for different paths: step 0 on a
// board of red cubes or combos has its own answer for each pair.
constexpr Way MovesEasy{PlayType::Easy, PlayMode::MovesMode};
constexpr Way MovesHard{PlayType::Hard, PlayMode::MovesMode};
// The type counts for nothing here, since GetPlayTypeMode maps TimeMode to Time whichever type
// comes with it.
constexpr Way Time{PlayType::Easy, PlayMode::TimeMode};

// Lower-case cells are dots and upper-case ones cubes; the number is the cell's points. These
// three dots share a colour but no number, so they form a path without a combo.
const Rows NoCombo = {"r1 r2 r3 . . .", ". . . . . .", ". . . . . .",
                      ". . . . . .",    ". . . . . .", ". . . . . ."};
const Rows OneCombo = {"r1 r1 r1 . . .", ". . . . . .", ". . . . . .",
                       ". . . . . .",    ". . . . . .", ". . . . . ."};
// Four equal dots contain two overlapping runs of three, columns 1 to 3 and 2 to 4. The cases
// below require them to count as one combo, so overlapping runs must not be added up.
const Rows FourEqual = {"r1 r1 r1 r1 . .", ". . . . . .", ". . . . . .",
                        ". . . . . .",     ". . . . . .", ". . . . . ."};
const Rows TwoCombos = {"r1 r1 r1 r2 r2 r2", ". . . . . .", ". . . . . .",
                        ". . . . . .",       ". . . . . .", ". . . . . ."};
// The third cube has other points than the first two, so a cube path must go by colour and not by
// equal numbers.
const Rows Cubes = {"R30 R30 R90 . . .", ". . . . . .", ". . . . . .",
                    ". . . . . .",       ". . . . . .", ". . . . . ."};
// No colour has three cubes that touch. The row of three dots is there to show that dots do not
// stand in for cubes.
const Rows CubePairs = {"R30 R30 . B30 B30 .", ". . . . . .", "r1 r1 r1 . . .",
                        ". . . . . .",         ". . . . . .", ". . . . . ."};

// The verdict is returned and the path is copied out through example, because the board that holds
// it ends with this call. Pass null when the path does not matter.
bool search(const Way& way, const Rows& rows, std::int32_t step,
            ElementsPathList* example = nullptr) {
    MatrixData board(way.type, way.mode);
    test::FillGrid(board.Element, rows);
    // The board is both the object searched on and the first argument, so the search reads the
    // same grid that was just filled.
    const bool found = board.SearchTutorialPath(board, step, way.type, way.mode);
    if (example != nullptr) {
        *example = board.TutorialPath;
    }
    return found;
}

TEST(TutorialPathSearch, EachWayOfPlayingAsksForItsOwnKindOfPath) {
    struct Case {
        const char* name;
        Way way;
        std::int32_t step;
        const Rows* board;
        bool found;
    };
    // Easy steps 0, 1 and 2 ask for a path with that many combos, and 0 means none at all:
    // OneCombo fails it. On the hard type step 0 takes any dot path, combo or not, and step 1
    // wants three touching cubes. In time mode step 1 accepts one combo as well as two.
    const Case cases[] = {
        {"easy 0, no combo", MovesEasy, 0, &NoCombo, true},
        {"easy 0, only combos on the board", MovesEasy, 0, &OneCombo, false},
        {"easy 1, one combo", MovesEasy, 1, &OneCombo, true},
        {"easy 1, four equal numbers are one combo", MovesEasy, 1, &FourEqual, true},
        {"easy 2, four equal numbers are not two", MovesEasy, 2, &FourEqual, false},
        {"easy 2, two combos", MovesEasy, 2, &TwoCombos, true},
        {"easy 1, no combo", MovesEasy, 1, &NoCombo, false},
        {"hard 0, any dot path", MovesHard, 0, &NoCombo, true},
        {"hard 0, a combo is a dot path too", MovesHard, 0, &OneCombo, true},
        {"hard 0, cubes are no dot path", MovesHard, 0, &Cubes, false},
        {"hard 1, three touching cubes", MovesHard, 1, &Cubes, true},
        {"hard 1, cubes only in pairs", MovesHard, 1, &CubePairs, false},
        {"hard 2, nothing to trace", MovesHard, 2, &OneCombo, false},
        {"time 1, one combo", Time, 1, &OneCombo, true},
        {"time 1, two combos", Time, 1, &TwoCombos, true},
        {"time 1, no combo", Time, 1, &NoCombo, false},
        {"time 0, nothing to trace", Time, 0, &OneCombo, false},
        {"easy 3, nothing to trace", MovesEasy, 3, &NoCombo, false},
        {"easy 6, nothing to trace", MovesEasy, 6, &OneCombo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementsPathList example;
        EXPECT_EQ(search(c.way, *c.board, c.step, &example), c.found);
        // A failed search must leave the path empty, so a caller can rely on either the verdict or
        // the list.
        EXPECT_EQ(example.PathList.empty(), !c.found);
    }
}

TEST(TutorialPathSearch, AStepThatDoesNotExistFitsNothingAndIsLogged) {
    // The values lie just outside the steps 0 to 6 on both sides. NoCombo has a path for easy step
    // 0, so the refusal comes from the step number and not from the board.
    for (std::int32_t step : {7, -1}) {
        test::BoardLogCapture log;
        ElementsPathList example;
        EXPECT_FALSE(search(MovesEasy, NoCombo, step, &example));
        EXPECT_TRUE(example.PathList.empty());
        // Exactly one line is expected, so a search that logged once per start cell would fail
        // here.
        EXPECT_EQ(
            log.Count("MatrixData SearchTutorialPath no tutorial step:" + std::to_string(step)), 1);
    }
}

// A new player copies what is drawn: the example is the shortest path that fits, not the
// longest or the last one the walk meets.
TEST(TutorialPathSearch, TheExampleIsTheShortestPathThatFits) {
    struct Case {
        const char* name;
        Way way;
        std::int32_t step;
        Rows board;
        std::vector<std::array<int, 2>> example;
    };
    const Case cases[] = {
        {"easy 0: three of a long line of dots, the last three met",
         MovesEasy,
         0,
         {"r1 r2 r3 r4 r5 r6", "r7 r8 r9 r1 r2 r3", ". . . . . .", ". . . . . .", ". . . . . .",
          ". . . . . ."},
         {{2, 6}, {2, 5}, {2, 4}}},
        {"easy 1: three equal numbers, not the row of five",
         MovesEasy,
         1,
         {"r2 r2 r2 r2 r2 .", ". . . . . .", ". . . . . .", ". . . . . .", "b1 b1 b1 . . .",
          ". . . . . ."},
         {{5, 3}, {5, 2}, {5, 1}}},
        {"easy 2: the six cells of two runs",
         MovesEasy,
         2,
         {"r1 r1 r1 r2 r2 r2", "r1 r1 r1 r2 r2 r2", ". . . . . .", ". . . . . .", ". . . . . .",
          ". . . . . ."},
         {{2, 6}, {2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        // A path ending beside the cube of its colour, among the shortest.
        {"hard 0: three dots beside the cube",
         MovesHard,
         0,
         {"r1 r2 r3 R30 . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
          "r1 r2 r3 r4 . ."},
         {{1, 1}, {1, 2}, {1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementsPathList example;
        ASSERT_TRUE(search(c.way, c.board, c.step, &example));
        std::vector<std::array<int, 2>> cells;
        for (const PathElement& cell : example.PathList) {
            cells.push_back({cell.Row, cell.Col});
        }
        EXPECT_EQ(cells, c.example);
    }
}

TEST(TutorialPathSearch, OnRandomBoardsTheExampleFitsAndNothingShorterDoes) {
    struct Kind {
        const char* name;
        Way way;
        int colours;
        int cubeChance;
        int maxPoints;
    };
    const Kind kinds[] = {
        {"moves easy", MovesEasy, 3, 0, 2},
        {"moves easy, one colour", MovesEasy, 1, 0, 2},
        {"moves hard", MovesHard, 3, 30, 2},
        {"moves hard, one colour", MovesHard, 1, 40, 3},
        {"time", Time, 2, 0, 2},
    };
    std::mt19937 random(7031);
    for (const Kind& kind : kinds) {
        for (int i = 0; i < 20; ++i) {
            MatrixData::ElementMatrix grid{};
            for (int r = 0; r < RowMax; ++r) {
                for (int c = 0; c < ColMax; ++c) {
                    ElementData& cell = grid[r][c];
                    cell.Row = r + 1;
                    cell.Col = c + 1;
                    cell.ElementType = 1 + static_cast<int>(random() % kind.colours);
                    cell.Points = 1 + static_cast<int>(random() % kind.maxPoints);
                    if (static_cast<int>(random() % 100) < kind.cubeChance) {
                        cell.ElementType += 4;
                        cell.Points *= 30;
                    }
                }
            }
            const PlayTypeMode way = GetPlayTypeMode(kind.way.type, kind.way.mode);
            for (std::int32_t step = 0; step < 7; ++step) {
                SCOPED_TRACE(testing::Message()
                             << kind.name << ", step " << step << ", board\n"
                             << testing::PrintToString(test::DescribeGrid(grid)));
                MatrixData board(kind.way.type, kind.way.mode);
                board.Element = grid;
                const bool found =
                    board.SearchTutorialPath(board, step, kind.way.type, kind.way.mode);
                const std::vector<PathElement>& path = board.TutorialPath.PathList;
                test::ReferenceSearch reference(kind.way.type, way, grid);
                const int shortest = reference.ShortestTutorialLength(
                    step, found ? static_cast<int>(path.size()) : 6);
                EXPECT_EQ(found, shortest > 0);
                EXPECT_EQ(static_cast<int>(path.size()), shortest);
                if (!found) {
                    continue;
                }
                // A path the player could trace, of the kind the step asks for.
                for (std::size_t k = 1; k < path.size(); ++k) {
                    EXPECT_TRUE(MatrixData::CheckTraceList(
                        path[k].Row, path[k].Col, path[k - 1].Row, path[k - 1].Col,
                        path[k].ElementType, path[k - 1].ElementType));
                    for (std::size_t m = 0; m < k; ++m) {
                        EXPECT_FALSE(path[k].Row == path[m].Row && path[k].Col == path[m].Col);
                    }
                }
                std::vector<ElementData> cells;
                for (const PathElement& cell : path) {
                    cells.push_back(grid[cell.Row - 1][cell.Col - 1]);
                }
                const PathScore score = ScorePath(std::span<const ElementData>(cells));
                EXPECT_EQ(board.TutorialPath.TotalPoints, 10 * score.Total);
                EXPECT_EQ(board.TutorialPath.Priority,
                          reference.CubeValueAt(path.back().Row, path.back().Col));
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

} // namespace
} // namespace zt
