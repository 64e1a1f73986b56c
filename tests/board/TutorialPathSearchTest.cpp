/*
 * Tests how MatrixData finds an example path for a tutorial step, given a board, a play type and a
 * play mode. Small boards written as text go through search, which fills a fresh MatrixData, runs
 * the search and hands back both the verdict and the path left in TutorialPath. Fixed tables pin
 * which step accepts which kind of path, and two tests pin which path wins when several fit. The
 * last test compares verdict, path, points and priority with a separate reference search on seeded
 * random boards, so a change to the search order shows up even where the verdict stays the same.
 */
#include "BestPathSearchReference.h"
#include "BoardBuilder.h"
#include "BoardLogCapture.h"
#include "board/MatrixData.h"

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

// Builds the expected path in the order given, which matters because paths are compared element by
// element. Cells are counted from 1, as in PathElement, while Element is indexed from 0: {6, 3}
// reads Element[5][2]. Type and points come from the board, so they cannot drift from the rows.
std::vector<PathElement> pathOf(std::initializer_list<std::array<int, 2>> cells, const Rows& rows) {
    MatrixData board(PlayType::Hard, PlayMode::MovesMode);
    test::FillGrid(board.Element, rows);
    std::vector<PathElement> path;
    for (const auto& [row, col] : cells) {
        const ElementData& record = board.Element[row - 1][col - 1];
        path.push_back({row, col, record.ElementType, record.Points});
    }
    return path;
}

// Without cubes every fitting path replaces the one before: the example is the last one found,
// from the last start cell, whatever it scores.
TEST(TutorialPathSearch, OnTheEasyTypeTheLastFittingPathIsTheExample) {
    // The red line adds up to 15 and the blue one to 6, so a search that kept the best score would
    // choose red and fail.
    const Rows twoLines = {"r4 r5 r6 . . .", ". . . . . .", ". . . . . .",
                           ". . . . . .",    ". . . . . .", "b1 b2 b3 . . ."};
    ElementsPathList example;
    EXPECT_TRUE(search(MovesEasy, twoLines, 0, &example));
    // The path runs from right to left because its start, (6,3), is the last cell from which a
    // path of three can begin.
    EXPECT_EQ(example.PathList, pathOf({{6, 3}, {6, 2}, {6, 1}}, twoLines));
    // The total is ten times the sum of the dots: (3 + 2 + 1) * 10 = 60.
    EXPECT_EQ(example.TotalPoints, 60);
    EXPECT_EQ(example.Priority, 0);
}

// On the hard type a path ending beside cubes of its colour wins, and among equal cube values
// the longer path.
TEST(TutorialPathSearch, OnTheHardTypeCubesOfTheColourAndThenLengthDecide) {
    // Both lines hold the same three red dots, so the cube at (1,4) is all that sets them apart.
    // The same line walked backwards ends at (1,1), away from the cube, and gains nothing.
    const Rows besideCube = {"r1 r2 r3 R30 . .", ". . . . . .", ". . . . . .",
                             ". . . . . .",      ". . . . . .", "r1 r2 r3 . . ."};
    ElementsPathList example;
    EXPECT_TRUE(search(MovesHard, besideCube, 0, &example));
    // (1,3) touches the cube's own cell (300) and (2,4) below it (30).
    EXPECT_EQ(example.PathList, pathOf({{1, 1}, {1, 2}, {1, 3}}, besideCube));
    EXPECT_EQ(example.Priority, 330);

    // Only paths ending at (2,3) touch column 4: the cube's own cell (300), (2,4) and (3,4).
    // The first of them, 2,1-2,2-2,3, is replaced by the first one of four cells, not by the
    // later ones of equal length.
    const Rows lengths = {"g1 . . R30 . .", "r5 r6 r7 . . .", "r8 . . . . .",
                          ". . . . . .",    ". . . . . .",    ". . . . . ."};
    EXPECT_TRUE(search(MovesHard, lengths, 0, &example));
    // The step from (3,1) to (2,2) is diagonal, so diagonal neighbours count as connected.
    EXPECT_EQ(example.PathList, pathOf({{2, 1}, {3, 1}, {2, 2}, {2, 3}}, lengths));
    // (5 + 8 + 6 + 7) * 10 = 260, while the priority is 300 + 30 + 30 = 360 and takes no part of
    // the dots' own points.
    EXPECT_EQ(example.TotalPoints, 260);
    EXPECT_EQ(example.Priority, 360);
}

TEST(TutorialPathSearch, AgreesWithThePlainSearchOnRandomBoards) {
    struct Kind {
        const char* name;
        Way way;
        int colours;
        int cubeChance;
        int maxPoints;
    };
    // Few colours and small numbers make touching colours and equal values common, so paths and
    // combos turn up often. The boards of one colour give the largest choice of competing paths.
    const Kind kinds[] = {
        {"moves easy", MovesEasy, 3, 0, 2},
        {"moves easy, one colour", MovesEasy, 1, 0, 2},
        {"moves hard", MovesHard, 3, 30, 2},
        {"moves hard, one colour", MovesHard, 1, 40, 3},
        {"time", Time, 2, 0, 2},
    };
    // The fixed seed gives the same boards on each run. Reordering the kinds or adding a draw
    // changes all boards that follow.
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
                    // The draw is made even when the chance is 0. Adding 4 turns a dot into the
                    // cube of the same colour, and 30 scales its points: type 2 with 2 points
                    // becomes type 6 with 60.
                    if (static_cast<int>(random() % 100) < kind.cubeChance) {
                        cell.ElementType += 4;
                        cell.Points *= 30;
                    }
                }
            }
            test::ReferenceSearch reference(kind.way.type,
                                            GetPlayTypeMode(kind.way.type, kind.way.mode), grid);
            // One call yields the answers for all steps, indexed by step number, so the loop below
            // needs indexes 0 to 6 to exist.
            const auto expected = reference.SearchTutorialPaths();
            for (std::int32_t step = 0; step < 7; ++step) {
                SCOPED_TRACE(testing::Message()
                             << kind.name << ", step " << step << ", board\n"
                             << testing::PrintToString(test::DescribeGrid(grid)));
                // A fresh board for each step keeps the path of an earlier step from passing for
                // the result of this one.
                MatrixData board(kind.way.type, kind.way.mode);
                board.Element = grid;
                const auto& [found, example] = expected[static_cast<std::size_t>(step)];
                EXPECT_EQ(board.SearchTutorialPath(board, step, kind.way.type, kind.way.mode),
                          found);
                EXPECT_EQ(board.TutorialPath.PathList, example.PathList);
                EXPECT_EQ(board.TutorialPath.TotalPoints, example.TotalPoints);
                EXPECT_EQ(board.TutorialPath.Priority, example.Priority);
                // Stops at the first mismatch, so the log holds one board to study instead of a
                // long run of them.
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

} // namespace
} // namespace zt
