/*
 * Pins down how a path of points is scored and what the score leads to. ScorePath works on plain
 * numbers; the board's snapshot scoring must agree with it both for a trace of pointers and for
 * copied records. The other tests look at the end of a path: whether its last three points are
 * equal, and whether its last dot turns into a cube. The closing test joins the two by scoring
 * cubes that carry an earlier total.
 */
#include "board/PathScore.h"

#include "board/MatrixData.h"

#include <gtest/gtest.h>
#include <limits>

namespace zt {
namespace {

struct ScoreCase {
    std::vector<std::int32_t> points;
    std::int32_t total;
    std::int32_t combos;
    // One flag for each point, true where the point belongs to a run of three or more equal
    // numbers.
    std::vector<bool> inCombo;
};

TEST(PathScore, SumsWithCombosAndMultipliesForSeveralCombos) {
    // Each point inside a run counts ten times, and with several runs the whole sum is multiplied
    // by their number. For 4 4 4 9 4 4 4 that is (120 + 9 + 120) * 2 = 498. With 5 5 1 1 1 5 there
    // is a single run, so the result is 10 + 30 + 5 = 45.
    const ScoreCase cases[] = {
        {{}, 0, 0, {}},
        {{7}, 7, 0, {false}},
        {{7, 7}, 14, 0, {false, false}},
        {{3, 4, 5}, 12, 0, {false, false, false}},
        {{7, 7, 7}, 210, 1, {true, true, true}},
        {{3, 3, 3}, 90, 1, {true, true, true}},
        {{2, 2, 2, 2}, 80, 1, {true, true, true, true}},
        // Six equal numbers are one run, not two.
        {{1, 1, 1, 1, 1, 1}, 60, 1, std::vector<bool>(6, true)},
        {{2, 2, 2, 3, 3, 3}, 300, 2, std::vector<bool>(6, true)},
        {{5, 5, 1, 1, 1, 5}, 45, 1, {false, false, true, true, true, false}},
        {{1, 1, 7, 7}, 16, 0, {false, false, false, false}},
        // The single piece in the middle is multiplied too.
        {{4, 4, 4, 9, 4, 4, 4}, 498, 2, {true, true, true, false, true, true, true}},
        {{1, 1, 1, 2, 2, 2, 3, 3, 3},
         (10 + 10 + 10 + 20 + 20 + 20 + 30 + 30 + 30) * 3,
         3,
         std::vector<bool>(9, true)},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.points));
        const PathScore score = ScorePath(std::span<const std::int32_t>(c.points));
        EXPECT_EQ(score.Total, c.total);
        EXPECT_EQ(score.ComboCount, c.combos);
        EXPECT_EQ(score.InComboRun, c.inCombo);
    }
}

TEST(PathScore, AScoreTooLargeForThirtyTwoBitsStaysAtTheLargestValue) {
    // A quarter of the maximum keeps the plain sum of the three within 32 bits. The factor ten for
    // the run and the doubling for two runs are what push the score past the limit.
    constexpr std::int32_t big = std::numeric_limits<std::int32_t>::max() / 4;
    const std::vector<std::int32_t> points{big, big, big, 1, 1, 1};
    EXPECT_EQ(ScorePath(std::span<const std::int32_t>(points)).Total,
              std::numeric_limits<std::int32_t>::max());
}

std::vector<ElementData> recordsWithPoints(const std::vector<std::int32_t>& points) {
    std::vector<ElementData> records;
    for (std::size_t i = 0; i < points.size(); ++i) {
        ElementData record;
        record.Row = 6;
        // Simply numbers the records, reaching 7 for a path of seven points, so it is not meant as
        // a place on the board.
        record.Col = static_cast<std::int32_t>(i) + 1;
        record.ElementType = ToInt(ElementType::DotRed);
        record.Points = points[i];
        records.push_back(record);
    }
    return records;
}

TEST(PathScore, TraceAndSnapshotCopiesScoreAlike) {
    // The board stays empty, because the points come from the records passed in and not from its
    // grid.
    MatrixData board(PlayType::Easy, PlayMode::MovesMode);
    std::vector<ElementData> copies = recordsWithPoints({4, 4, 4, 9, 4, 4, 4});
    MatrixData::TracedList trace;
    for (ElementData& record : copies) {
        // The trace points into the vector of copies, which must therefore not grow while the
        // trace is in use.
        trace.push_back(&record);
    }

    std::int32_t combos = -1;
    std::int32_t sum = -1;
    EXPECT_EQ(board.CalculateTotalPointsForSnapShot(trace, combos, sum), 498);
    EXPECT_EQ(combos, 2);
    EXPECT_EQ(sum, 498);

    // Reset so that the second overload cannot pass on values left by the first.
    combos = sum = -1;
    EXPECT_EQ(board.CalculateTotalPointsForSnapShot(copies, combos, sum), 498);
    EXPECT_EQ(combos, 2);
    EXPECT_EQ(sum, 498);
}

TEST(PathScore, LastThreeEqualFollowsTheEndOfTheTrace) {
    struct Case {
        std::vector<std::int32_t> points;
        bool expected;
    };
    // Only the last three points count: 3 3 3 1 contains a run but does not end in it, and fewer
    // than three points give false.
    const Case cases[] = {
        {{}, false},          {{3, 3}, false},       {{3, 3, 3}, true},
        {{1, 3, 3, 3}, true}, {{3, 3, 3, 1}, false}, {{3, 1, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.points));
        std::vector<ElementData> records = recordsWithPoints(c.points);
        MatrixData::TracedList trace;
        for (ElementData& record : records) {
            trace.push_back(&record);
        }
        EXPECT_EQ(LastThreeEqual(trace), c.expected);
    }
}

TEST(PathScore, OnlyADotEndingAHardPathBecomesACube) {
    struct Case {
        PlayType type;
        ElementType last;
        bool becomesCube;
        ElementType after;
    };
    const Case cases[] = {
        {PlayType::Hard, ElementType::DotRed, true, ElementType::CubeRed},
        {PlayType::Hard, ElementType::DotGreen, true, ElementType::CubeGreen},
        {PlayType::Hard, ElementType::CubeBlue, false, ElementType::CubeBlue},
        {PlayType::Easy, ElementType::DotYellow, false, ElementType::DotYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.last));
        ElementData last;
        last.ElementType = ToInt(c.last);
        last.Points = 2;
        // The points argument is used only when the piece really changes. Otherwise both type and
        // points stay as they were, so the 2 set above remains.
        EXPECT_EQ(TurnIntoCube(c.type, last, 60), c.becomesCube);
        EXPECT_EQ(last.ElementType, ToInt(c.after));
        EXPECT_EQ(last.Points, c.becomesCube ? 60 : 2);
    }
}

TEST(PathScore, CubesMadeFromCombosScoreTheirCarriedPointsLater) {
    const std::vector<std::int32_t> dots{2, 2, 2};
    // Three dots of 2 form one run: 3 * 2 * 10 = 60.
    const std::int32_t madeCube = ScorePath(std::span<const std::int32_t>(dots)).Total;
    EXPECT_EQ(madeCube, 60);

    const std::vector<std::int32_t> cubes(3, madeCube);
    // The cubes carry 60 each and form a run again, so they give 3 * 60 * 10 = 1800.
    EXPECT_EQ(ScorePath(std::span<const std::int32_t>(cubes)).Total, 1800);
}

} // namespace
} // namespace zt
