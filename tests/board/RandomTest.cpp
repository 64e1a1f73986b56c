#include "board/Random.h"

#include <algorithm>
#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace zt {
namespace {

std::vector<int> draws(Random& random, int count, int low, int high) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Range(low, high));
    }
    return values;
}

TEST(Random, OneSeedGivesOneSequenceAndReseedingRestartsIt) {
    Random first(42);
    Random second(42);
    const std::vector<int> sequence = draws(first, 50, 1, 4);
    EXPECT_EQ(draws(second, 50, 1, 4), sequence);
    first.Seed(42);
    EXPECT_EQ(draws(first, 50, 1, 4), sequence);
    EXPECT_EQ(first.CurrentSeed(), 42u);

    Random other(43);
    EXPECT_NE(draws(other, 50, 1, 4), sequence);
}

// Successive draws must not repeat the way a generator reseeded from the clock before every
// draw does: a board fill of 36 pieces made within one clock tick would be a single colour.
TEST(Random, DeviceSeededGeneratorsDifferAndDrawsVary) {
    Random a;
    Random b;
    EXPECT_NE(a.CurrentSeed(), b.CurrentSeed());
    const std::vector<int> fill = draws(a, 36, 1, 4);
    EXPECT_NE(std::count(fill.begin(), fill.end(), fill.front()), 36);
}

TEST(Random, RangeStaysInsideItsBoundsAndIsUniform) {
    Random random(7);
    constexpr int kDraws = 120000;
    std::array<int, 3> counts{};
    for (int i = 0; i < kDraws; ++i) {
        const int value = random.Range(10, 12);
        ASSERT_GE(value, 10);
        ASSERT_LE(value, 12);
        ++counts[static_cast<std::size_t>(value - 10)];
    }
    // Chi-square with 2 degrees of freedom; 13.8 is the 0.1 % point. The seed is fixed, so this
    // cannot flake: it fails only when the mapping onto the range is biased.
    double chiSquare = 0.0;
    for (int count : counts) {
        const double expected = kDraws / 3.0;
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 13.8);
}

TEST(Random, DegenerateAndExtremeRanges) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(9, 3), 9);
    EXPECT_EQ(random.Below(0), 0u);
    EXPECT_EQ(random.Below(1), 0u);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 64; ++i) {
        const int value = random.Range(INT_MIN, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

} // namespace
} // namespace zt
