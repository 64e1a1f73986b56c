#include "presentation/MissingPointsCounter.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Runs the animation to its end in steps of `progress` and returns the shown values seen.
std::vector<float> runToEnd(MissingPointsCounter& counter, float progress) {
    std::vector<float> shown;
    for (int i = 0; i < 1000; ++i) {
        const auto step = counter.Advance(progress);
        shown.push_back(counter.displayValue);
        if (step.finished) {
            break;
        }
    }
    return shown;
}

struct CreditCase {
    const char* name;
    int goal;
    int creditedBefore;
    int points;
    float share;
    float shownAfter;
};

class MissingPointsCredit : public ::testing::TestWithParam<CreditCase> {};

TEST_P(MissingPointsCredit, SharesAndEndValues) {
    const auto& c = GetParam();
    MissingPointsCounter counter;
    counter.Initialize(c.goal, c.goal);
    counter.Credit(c.creditedBefore);
    runToEnd(counter, 0.05f);
    EXPECT_FLOAT_EQ(counter.Credit(c.points), c.share);
    runToEnd(counter, 0.05f);
    EXPECT_FLOAT_EQ(counter.displayValue, c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingPointsCredit,
    ::testing::Values(CreditCase{"HalfOfTheGoal", 200, 0, 100, 0.5f, 100.0f},
                      CreditCase{"MoreThanMissingStopsAtZero", 200, 150, 120, 0.25f, 0.0f},
                      CreditCase{"ZeroPoints", 200, 50, 0, 0.0f, 150.0f},
                      CreditCase{"GoalAlreadyPassed", 200, 230, 40, -0.15f, 0.0f},
                      CreditCase{"NoGoalAtAll", 0, 0, 30, 0.0f, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST(MissingPointsCounter, CountsDownLinearlyFromTheValueBeforeThePath) {
    MissingPointsCounter counter;
    counter.Initialize(200, 200);
    counter.Credit(100);
    counter.Advance(0.25f);
    EXPECT_FLOAT_EQ(counter.displayValue, 175.0f);
    EXPECT_FLOAT_EQ(counter.Fill(), 0.875f);
    counter.Advance(0.25f);
    EXPECT_FLOAT_EQ(counter.displayValue, 150.0f);
}

TEST(MissingPointsCounter, ASecondPathContinuesFromTheFirstTargetAndNeverCountsUp) {
    MissingPointsCounter counter;
    counter.Initialize(200, 200);
    counter.Credit(100);
    counter.Advance(0.5f); // halfway: 150 shown, heading for 100
    ASSERT_FLOAT_EQ(counter.displayValue, 150.0f);

    // The second path's animation starts from the first path's target (100 credited), so the
    // display jumps past the rest of the first animation and then counts on to 50.
    counter.Credit(50);
    counter.updateTime = 0;
    const auto shown = runToEnd(counter, 0.1f);
    EXPECT_FLOAT_EQ(shown.front(), 95.0f);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_LE(shown[i], shown[i - 1]);
    }
    EXPECT_FLOAT_EQ(counter.displayValue, 50.0f);
}

TEST(MissingPointsCounter, ALaterSlowerPathNeverRaisesTheShownValue) {
    MissingPointsCounter counter;
    counter.Initialize(200, 200);
    counter.Credit(150);
    runToEnd(counter, 0.1f);
    ASSERT_FLOAT_EQ(counter.displayValue, 50.0f);
    // Restarting from an earlier start (as a restart during the 1 s wait does) computes values
    // above 50 at first; none of them is shown.
    counter.tmpStartValue = 0;
    counter.Advance(0.1f);
    EXPECT_FLOAT_EQ(counter.displayValue, 50.0f);
}

TEST(MissingPointsCounter, AGoalPassedInASavedGameShowsZeroMissing) {
    MissingPointsCounter counter;
    counter.Initialize(-30, 200);
    EXPECT_FLOAT_EQ(counter.displayValue, 0.0f);
    EXPECT_FLOAT_EQ(counter.Fill(), 0.0f);
}

TEST(MissingPointsCounter, NewGoalWithCarriedPointsShowsFullThenCountsToTheRest) {
    MissingPointsCounter counter;
    counter.Initialize(20, 300);
    counter.SetGoalCarrying(500, 420);
    EXPECT_FLOAT_EQ(counter.displayValue, 500.0f);
    EXPECT_FLOAT_EQ(counter.Fill(), 1.0f);
    runToEnd(counter, 0.1f);
    EXPECT_FLOAT_EQ(counter.displayValue, 420.0f);
}

} // namespace
} // namespace zt
