/*
 * Pins down how time points become whole seconds, including before the epoch, and the step table
 * that turns a count of games into a duration.
 */
#include "platform/SystemTime.h"

#include <ctime>
#include <gtest/gtest.h>

namespace zt::platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::system_clock;

TEST(SystemTime, WholeSecondsSinceTheEpoch) {
    const system_clock::time_point epoch{};
    EXPECT_EQ(SystemTime::FromTimePoint(epoch + seconds(1)), 1);
    EXPECT_EQ(SystemTime::FromTimePoint(epoch + milliseconds(1999)), 1);
    // The fraction is cut towards zero: -1.5 seconds gives -1, where rounding down would give -2.
    EXPECT_EQ(SystemTime::FromTimePoint(epoch - milliseconds(1500)), -1);
    // Past 2038: the count is 64-bit.
    EXPECT_EQ(SystemTime::FromTimePoint(epoch + seconds(4102444800LL)), 4102444800LL);
    // Read before Now(), so it is a lower bound; the upper bound leaves two seconds for a slow
    // run.
    const std::int64_t before = std::time(nullptr);
    const std::int64_t now = SystemTime::Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 2);
}

TEST(SystemTime, PlayTimeDurationGrowsWithTheGamesPlayed) {
    // Pairs sit on both sides of each step, so a threshold moved by one game fails: 49 gives
    // 86400, 50 gives 172800. From 300 on the value stays flat.
    const std::pair<std::int32_t, std::int64_t> cases[] = {
        {0, 86400},    {49, 86400},   {50, 172800},  {99, 172800},
        {100, 259200}, {149, 259200}, {150, 345600}, {199, 345600},
        {200, 432000}, {299, 432000}, {300, 604800}, {1000000, 604800},
    };
    for (const auto& [games, interval] : cases) {
        EXPECT_EQ(SystemTime::GetPlayTimeDuration(games), interval) << games;
    }
}

} // namespace
} // namespace zt::platform
