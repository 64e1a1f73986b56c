// The choice of path for automatic play and the hint: the decision list, the sort rules and
// their ties, and the trimming of cube paths. All of it without a scene.

#include "autotrace/PathChoice.h"

#include "board/BoardBuilder.h"
#include "board/LevelController.h"
#include "board/MatrixData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace zt::pathchoice {
namespace {

// A best path of `count` cells of one type, each carrying `points`, worth totalPoints.
ElementsPathList MakePath(ElementType type, int count, std::int32_t totalPoints,
                          std::int32_t priority = 0, std::int32_t points = 1) {
    ElementsPathList path;
    for (int i = 0; i < count; ++i) {
        path.PathList.push_back({1, i + 1, ToInt(type), points});
    }
    path.TotalPoints = totalPoints;
    path.Priority = priority;
    return path;
}

std::vector<ElementsPathList> EmptyBestPath(PlayType type) {
    return std::vector<ElementsPathList>(type == PlayType::Hard ? 8 : 4);
}

LevelProgress Progress(std::array<std::int32_t, 4> missing, float rate) {
    return LevelProgress{missing, rate};
}

TEST(PathChoiceDecisionList, OneEntryPerScoringPathWithItsRestOfTheGoals) {
    auto best = EmptyBestPath(PlayType::Hard);
    best[0] = MakePath(ElementType::DotRed, 3, 300);      // red misses 500
    best[1] = MakePath(ElementType::DotBlue, 4, 900);     // blue misses 200: more than enough
    best[3] = MakePath(ElementType::DotGreen, 5, 400);    // green's goal is met
    best[4] = MakePath(ElementType::CubeRed, 3, 1800, 0); // a cube counts for its colour too
    // best[2] (yellow) and the other cubes have no path.

    const auto list = BuildDecisionList(best, Progress({500, 200, 100, 0}, 1.0f));
    // sum of the missing points: 800
    const std::vector<DecisionListForBestPath> expected{
        {1, 300, 200, 500, 0, 3},  // 500 - 300, 800 - 300
        {2, 900, -700, 600, 0, 4}, // 200 - 900, 800 - min(200, 900)
        {4, 400, 0, NoRestOfTotalPoints, 0, 5},
        {5, 1800, -1300, 300, 0, 3}, // 500 - 1800, 800 - 500
    };
    EXPECT_EQ(list, expected);
}

TEST(PathChoiceDecisionList, NoPathOnTheBoardGivesNoEntryAndNoChoice) {
    const auto best = EmptyBestPath(PlayType::Easy);
    EXPECT_TRUE(BuildDecisionList(best, Progress({100, 80, 60, 50}, 1.0f)).empty());
    EXPECT_FALSE(ChoosePath(best, PlayType::Easy, Progress({100, 80, 60, 50}, 1.0f)));
}

TEST(PathChoiceSortRule, ThresholdsOfTheMovesLeft) {
    struct Case {
        PlayType type;
        float rate;
        SortBy expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {PlayType::Easy, 1.0f, SortBy::TotalPoints},
        {PlayType::Easy, 3.0f / 20.0f, SortBy::TotalPoints},
        {PlayType::Easy, 2.0f / 20.0f, SortBy::RestOfTotalPoints}, // exactly 0.1 is not above
        {PlayType::Easy, 0.0f, SortBy::RestOfTotalPoints},         // time mode reads 0
        {PlayType::Easy, nan, SortBy::RestOfTotalPoints},
        {PlayType::Hard, 0.55f, SortBy::Priority},
        {PlayType::Hard, 10.0f / 20.0f, SortBy::RestOfTotalPoints},
        {PlayType::Hard, nan, SortBy::RestOfTotalPoints},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseSortBy(c.type, c.rate), c.expected)
            << "type " << ToInt(c.type) << " rate " << c.rate;
    }
}

TEST(PathChoiceSort, EachKeyPicksItsEntry) {
    using D = DecisionListForBestPath;
    // ElementType, TotalPoints, RestOfPoints, RestOfTotalPoints, Priority, ElementCount
    const std::vector<D> mixed{
        {1, 500, 100, 700, 0, 3},
        {2, 300, -50, 400, 900, 6},
        {3, 800, 200, 900, 0, 4},
        {4, 200, 300, 650, 0, 8},
    };
    struct Case {
        std::string name;
        std::vector<D> list;
        SortBy sort;
        int expected;
    };
    const std::vector<Case> cases{
        {"highest score", mixed, SortBy::TotalPoints, 2},
        {"highest score plus cube value", mixed, SortBy::Priority, 1},
        // The count only orders entries of equal worth: worth decides first.
        {"count, then worth", mixed, SortBy::ElementCount, 1},
        {"count breaks a tie of worth",
         {{1, 500, 0, 0, 0, 3}, {2, 500, 0, 0, 0, 7}},
         SortBy::ElementCount,
         1},
        {"smallest rest of the colour", mixed, SortBy::RestOfPoints, 1},
        {"smallest rest of all goals", mixed, SortBy::RestOfTotalPoints, 1},
        {"an unknown key keeps the list as built", mixed, static_cast<SortBy>(42), 0},
        {"an empty list answers 0", {}, SortBy::TotalPoints, 0},
        {"no entry scores", {{3, 0, 0, 0, 0, 3}}, SortBy::TotalPoints, -1},
    };
    for (const Case& c : cases) {
        auto list = c.list;
        EXPECT_EQ(GetElementTypeWhenDecisionListSorted(list, c.sort), c.expected) << c.name;
    }
}

TEST(PathChoiceSort, TiedRestsLetTheDotPathsCompeteByWorth) {
    using D = DecisionListForBestPath;
    struct Case {
        std::string name;
        std::vector<D> list;
        int expected;
    };
    const std::vector<Case> cases{
        // No goals at all (time mode): every rest is 9999. The cube path is worth most but is
        // dropped because a dot path leads once sorted by type.
        {"cubes leave when a dot leads",
         {{5, 9000, 0, 9999, 0, 3}, {2, 400, 0, 9999, 50, 4}, {1, 600, 0, 9999, 0, 3}},
         0},
        {"cube value counts with the score",
         {{1, 600, 0, 9999, 0, 3}, {2, 400, 0, 9999, 300, 4}},
         1},
        {"equal worth: the longer path", {{1, 600, 0, 9999, 0, 3}, {3, 600, 0, 9999, 0, 5}}, 2},
        {"equal worth and length: the lower type",
         {{3, 600, 0, 9999, 0, 3}, {1, 600, 0, 9999, 0, 3}},
         0},
        {"only cubes: they stay", {{6, 700, 0, 9999, 0, 3}, {8, 900, 0, 9999, 0, 3}}, 7},
        // The first two share the lowest rest, so the whole list is reordered by worth, even
        // the entry with a higher rest.
        {"a tie at the top reorders the whole list",
         {{1, 300, 0, 200, 0, 3}, {2, 300, 0, 200, 0, 3}, {3, 5000, 0, 800, 0, 3}},
         2},
        {"no tie: the lowest rest wins outright",
         {{1, 300, 0, 150, 0, 3}, {2, 300, 0, 200, 0, 3}, {3, 5000, 0, 800, 0, 3}},
         0},
    };
    for (const Case& c : cases) {
        auto list = c.list;
        EXPECT_EQ(GetElementTypeWhenDecisionListSorted(list, SortBy::RestOfTotalPoints), c.expected)
            << c.name;
    }
}

TEST(PathChoiceTrim, CubePathsSpendNoMoreCubesThanTheGoalNeeds) {
    struct Case {
        std::string name;
        std::vector<std::int32_t> points;
        std::int32_t missing;
        std::vector<std::int32_t> expected;
    };
    const std::vector<Case> cases{
        {"four equal cubes, 100 missing: the first three", {60, 60, 60, 60}, 100, {60, 60, 60}},
        // The cell that completes the missing points stays in the path: 10+20+30+40 is only 100.
        {"kept up to the cube that completes the goal",
         {10, 20, 30, 40, 50, 60},
         150,
         {10, 20, 30, 40, 50}},
        {"the end that overshoots less", {90, 20, 10, 10, 10, 100}, 100, {10, 10, 100}},
        {"never reached: uncut", {10, 10, 10, 10}, 1000, {10, 10, 10, 10}},
        {"three cells are never cut", {500, 500, 500}, 10, {500, 500, 500}},
        {"nothing missing: three cubes from the cheaper end", {40, 30, 20, 10}, 0, {30, 20, 10}},
    };
    for (const Case& c : cases) {
        std::vector<PathElement> path;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            path.push_back(
                {2, static_cast<std::int32_t>(i) + 1, ToInt(ElementType::CubeRed), c.points[i]});
        }
        std::vector<std::int32_t> kept;
        for (const PathElement& cell : TrimCubePath(path, c.missing)) {
            kept.push_back(cell.Points);
        }
        EXPECT_EQ(kept, c.expected) << c.name;
    }
}

TEST(PathChoice, LateInTheLevelTheGoalsBeatTheScore) {
    auto best = EmptyBestPath(PlayType::Easy);
    best[0] = MakePath(ElementType::DotRed, 5, 3000); // red's goal is already met
    best[1] = MakePath(ElementType::DotBlue, 3, 600); // blue still misses 80

    // 2 of 20 moves left: the path that closes the open goal.
    const auto late = ChoosePath(best, PlayType::Easy, Progress({0, 80, 0, 0}, 2.0f / 20.0f));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->BestPathIndex, 1);
    EXPECT_EQ(late->Cells, best[1].PathList);

    // 3 of 20 left: still the biggest score.
    const auto early = ChoosePath(best, PlayType::Easy, Progress({0, 80, 0, 0}, 3.0f / 20.0f));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->BestPathIndex, 0);
}

TEST(PathChoice, AChosenCubePathIsTrimmedToItsGoal) {
    auto best = EmptyBestPath(PlayType::Hard);
    best[0] = MakePath(ElementType::DotRed, 3, 90);
    best[4] = MakePath(ElementType::CubeRed, 4, 24000, 0, 60);

    const auto chosen = ChoosePath(best, PlayType::Hard, Progress({100, 0, 0, 0}, 1.0f));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->BestPathIndex, 4);
    ASSERT_EQ(chosen->Cells.size(), 3u);
    EXPECT_EQ(chosen->Cells.back().Col, 3); // the first three cubes
    EXPECT_EQ(best[4].PathList.size(), 4u) << "the board's best path itself is left whole";

    // The same path of dots is never trimmed.
    best[4] = ElementsPathList{};
    best[0] = MakePath(ElementType::DotRed, 4, 24000, 0, 60);
    const auto dots = ChoosePath(best, PlayType::Hard, Progress({100, 0, 0, 0}, 1.0f));
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->Cells.size(), 4u);
}

TEST(PathChoice, OnlyTheEasyAndHardTypesChoose) {
    auto best = EmptyBestPath(PlayType::Easy);
    best[0] = MakePath(ElementType::DotRed, 3, 300);
    EXPECT_FALSE(ChoosePath(best, PlayType::None, Progress({}, 1.0f)));
    EXPECT_TRUE(ChoosePath(best, PlayType::Easy, Progress({}, 1.0f)));
}

// The choice read straight from a searched board and a real level: time mode has no goals and
// no moves, so the dot path worth most is chosen through the tie rules.
TEST(PathChoice, ATimeModeBoardChoosesTheBestDotPath) {
    MatrixData matrix(PlayType::Easy, PlayMode::TimeMode);
    test::FillGrid(matrix.Element, {"r1 r1 r1 .  .  . ", //
                                    ".  .  .  .  g5 . ", //
                                    ".  .  b2 b2 b2 . ", //
                                    ".  .  .  .  .  g5", //
                                    "y9 y9 .  .  .  . ", //
                                    ".  .  .  .  .  . "});
    LevelController level(LevelController::ElementRate::Normal, 1, PlayType::Easy,
                          PlayMode::TimeMode);
    ASSERT_TRUE(matrix.SearchBestPath(matrix, 20000));

    const auto chosen = ChoosePath(matrix, level, PlayType::Easy);
    ASSERT_TRUE(chosen);
    // Blue 2, 2, 2 is a combo (600) and beats red 1, 1, 1 (300) and the lone others.
    EXPECT_EQ(chosen->BestPathIndex, 1);
    EXPECT_EQ(chosen->Cells.size(), 3u);
    EXPECT_EQ(chosen->Cells.front().ElementType, ToInt(ElementType::DotBlue));
}

} // namespace
} // namespace zt::pathchoice
