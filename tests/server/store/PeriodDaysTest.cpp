#include "server/store/PeriodDays.h"

#include <gtest/gtest.h>

namespace zt::server {

namespace {

TEST(PeriodDays, ADayRunsFromMidnightToMidnightUtc) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 0},       {86399, 0},   {86400, 1},          {-1, -1},
        {-86400, -1}, {-86401, -2}, {1767225600, 20454}, {1767225599, 20453},
    };
    for (const auto& [seconds, day] : cases) {
        EXPECT_EQ(DayNumber(seconds), day) << seconds;
    }
    EXPECT_EQ(DayStartSeconds(20454), 1767225600);
}

TEST(PeriodDays, AWeekStartsOnItsMonday) {
    // 2026-01-01 was a Thursday (day 20454); its week began on Monday 2025-12-29 (day 20451).
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {20451, 20451}, {20454, 20451}, {20457, 20451}, {20458, 20458},
        {0, -3},        {-3, -3},       {-4, -10},
    };
    for (const auto& [day, monday] : cases) {
        EXPECT_EQ(WeekStartDay(day), monday) << day;
    }
}

TEST(PeriodDays, APeriodIsKeyedByItsFirstDay) {
    std::int64_t sundayNight = 1767225600 + 3 * 86400 + 86399;
    EXPECT_EQ(PeriodStartDay(BoardPeriod::AllTime, sundayNight), 0);
    EXPECT_EQ(PeriodStartDay(BoardPeriod::Week, sundayNight), 20451);
    EXPECT_EQ(PeriodStartDay(BoardPeriod::Today, sundayNight), 20457);
    EXPECT_EQ(PeriodStartDay(BoardPeriod::Week, sundayNight + 1), 20458);
}

} // namespace

} // namespace zt::server
