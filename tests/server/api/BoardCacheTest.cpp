#include "server/api/BoardCache.h"

#include <gtest/gtest.h>

namespace zt::server {
namespace {

std::vector<BoardRow> Rows(std::int64_t value) {
    return {BoardRow{1, 7, "Mika", value, 100}};
}

TEST(BoardCache, KeepsABoardForItsSecondsAndNoLonger) {
    BoardCache cache(1);
    const BoardKey week{0, BoardValue::Score, BoardPeriod::Week, 20'450};
    cache.Keep(week, 10, 500, Rows(1200));
    ASSERT_TRUE(cache.Find(week, 10, 500).has_value());
    EXPECT_EQ(cache.Find(week, 10, 500)->front().value, 1200);
    EXPECT_FALSE(cache.Find(week, 10, 501).has_value());
    // A clock that went back does not make an old board new.
    EXPECT_FALSE(cache.Find(week, 10, 499).has_value());
}

TEST(BoardCache, EachBoardPeriodAndCountIsItsOwn) {
    BoardCache cache(5);
    const BoardKey week{0, BoardValue::Score, BoardPeriod::Week, 20'450};
    cache.Keep(week, 10, 500, Rows(1200));
    BoardKey level = week;
    level.value = BoardValue::Level;
    BoardKey nextWeek = week;
    nextWeek.periodStartDay += 7;
    BoardKey hard = week;
    hard.playTypeMode = 1;
    for (const BoardKey& other : {level, nextWeek, hard}) {
        EXPECT_FALSE(cache.Find(other, 10, 500).has_value());
    }
    EXPECT_FALSE(cache.Find(week, 20, 500).has_value());
}

TEST(BoardCache, NoSecondsKeepsNothing) {
    BoardCache cache(0);
    const BoardKey all{};
    cache.Keep(all, 10, 500, Rows(5));
    EXPECT_FALSE(cache.Find(all, 10, 500).has_value());
}

} // namespace
} // namespace zt::server
