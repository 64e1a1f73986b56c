/*
 * Turns a level number into targets: from a table for low levels, then from repeating patterns
 * with a growing multiplier in moves mode, or from a formula in time mode. SetLevelPattern picks
 * the route, and the getters read back what it stored until the next call. Moves mode writes
 * moveCount and goalRate, time mode writes goalLevelBarRate, and both write level, so setting one
 * mode leaves the other mode's targets standing.
 */
#include "board/LevelData.h"

#include "board/Arithmetic.h"
#include "board/Diagnostics.h"

#include <string>

namespace zt {
namespace {

struct MovesPattern {
    std::int32_t moves;
    // Indexed by the colour number that GetGoal takes, so the order within a row must not change.
    std::array<std::int32_t, ColorInfo::ColorCount> goals; // Red, Blue, Yellow, Green
};

// Levels 1 to 50, entry level - 1.
constexpr std::array<MovesPattern, 50> EasyLevels{{
    {20, {100, 80, 60, 50}},
    {15, {200, 150, 100, 50}},
    {20, {400, 300, 200, 100}},
    {20, {500, 400, 300, 300}},
    {25, {800, 700, 600, 500}},
    {20, {1000, 800, 400, 200}},
    {25, {1500, 1000, 700, 500}},
    {15, {1000, 600, 500, 200}},
    {10, {500, 400, 200, 100}},
    {20, {1500, 1500, 1000, 500}},
    {20, {1500, 1200, 1000, 1000}},
    {25, {3000, 2000, 1000, 500}},
    {20, {3000, 1500, 1000, 1000}},
    {10, {800, 800, 800, 800}},
    {15, {2000, 1500, 1000, 500}},
    {20, {3000, 2500, 2000, 1000}},
    {15, {2000, 2000, 1000, 1000}},
    {20, {3000, 3000, 2000, 2000}},
    {20, {4000, 3000, 2000, 1000}},
    {20, {4000, 4000, 2000, 2000}},
    {20, {5000, 4000, 3000, 2000}},
    {15, {4000, 3000, 2000, 1000}},
    {20, {4000, 4000, 4000, 4000}},
    {20, {8000, 5000, 3000, 1000}},
    {25, {10000, 5000, 5000, 3000}},
    {20, {5000, 5000, 3000, 3000}},
    {20, {10000, 5000, 4000, 2000}},
    {15, {4000, 4000, 2000, 2000}},
    {10, {2000, 2000, 2000, 2000}},
    {20, {10000, 6000, 5000, 3000}},
    {20, {8000, 8000, 4000, 4000}},
    {20, {7000, 7000, 7000, 7000}},
    {20, {10000, 8000, 6000, 4000}},
    {10, {3000, 3000, 3000, 3000}},
    {15, {6000, 6000, 4000, 4000}},
    {20, {15000, 10000, 5000, 2000}},
    {25, {20000, 10000, 5000, 5000}},
    {20, {10000, 10000, 5000, 5000}},
    {20, {15000, 10000, 5000, 5000}},
    {20, {10000, 10000, 10000, 5000}},
    {20, {12000, 10000, 8000, 6000}},
    {25, {20000, 10000, 10000, 10000}},
    {30, {30000, 10000, 10000, 10000}},
    {10, {5000, 5000, 3000, 3000}},
    {20, {10000, 10000, 10000, 10000}},
    {15, {10000, 10000, 5000, 5000}},
    {20, {20000, 15000, 5000, 5000}},
    {25, {20000, 20000, 10000, 10000}},
    {25, {30000, 10000, 10000, 10000}},
    {25, {30000, 20000, 10000, 5000}},
}};

// Indexed by level - 1 like the easy table, so hard level 4 is {20, {500, 200, 200, 200}}.
// std::array fills missing entries with zeros and reports nothing: a dropped row would shift the
// later levels and leave level 50 without moves or goals.
constexpr std::array<MovesPattern, 50> HardLevels{{
    {20, {100, 80, 60, 50}},
    {20, {200, 150, 100, 50}},
    {25, {400, 300, 200, 100}},
    {20, {500, 200, 200, 200}},
    {25, {500, 500, 500, 500}},
    {20, {1000, 500, 200, 100}},
    {25, {1000, 500, 500, 500}},
    {15, {500, 500, 500, 500}},
    {10, {500, 300, 200, 100}},
    {25, {1000, 1000, 1000, 1000}},
    {20, {1500, 1000, 500, 500}},
    {30, {3000, 2000, 1000, 500}},
    {20, {1000, 1000, 1000, 1000}},
    {10, {500, 500, 500, 500}},
    {15, {2000, 1000, 500, 500}},
    {25, {3000, 3000, 1000, 1000}},
    {20, {2000, 2000, 2000, 1000}},
    {25, {4000, 2000, 2000, 2000}},
    {20, {4000, 2000, 2000, 2000}},
    {30, {4000, 4000, 4000, 4000}},
    {20, {4000, 3000, 2000, 1000}},
    {15, {3000, 2000, 1000, 500}},
    {25, {5000, 4000, 3000, 2000}},
    {20, {5000, 2000, 2000, 2000}},
    {25, {5000, 5000, 3000, 3000}},
    {20, {5000, 4000, 3000, 2000}},
    {25, {5000, 5000, 4000, 4000}},
    {15, {4000, 3000, 2000, 1000}},
    {10, {3000, 2000, 1000, 1000}},
    {25, {5000, 5000, 5000, 5000}},
    {20, {6000, 5000, 4000, 3000}},
    {30, {10000, 5000, 5000, 5000}},
    {20, {5000, 5000, 5000, 5000}},
    {10, {2000, 2000, 2000, 2000}},
    {15, {5000, 4000, 3000, 2000}},
    {25, {10000, 5000, 5000, 5000}},
    {20, {5000, 5000, 5000, 5000}},
    {25, {10000, 5000, 5000, 5000}},
    {20, {6000, 6000, 6000, 6000}},
    {30, {10000, 10000, 10000, 10000}},
    {25, {10000, 10000, 5000, 5000}},
    {30, {20000, 5000, 5000, 5000}},
    {35, {20000, 10000, 10000, 10000}},
    {10, {3000, 3000, 3000, 3000}},
    {20, {10000, 10000, 5000, 5000}},
    {15, {5000, 5000, 5000, 5000}},
    {20, {10000, 10000, 10000, 5000}},
    {30, {20000, 10000, 10000, 10000}},
    {35, {20000, 20000, 10000, 10000}},
    {40, {20000, 20000, 20000, 20000}},
}};

// The patterns that repeat above level 50, entry p = (level - 50) mod 20; entry 0 is the
// twentieth pattern of each round.
constexpr std::array<MovesPattern, 20> EasyRounds{{
    {40, {50000, 50000, 50000, 50000}}, {20, {20000, 10000, 10000, 10000}},
    {25, {30000, 20000, 10000, 10000}}, {20, {30000, 10000, 10000, 10000}},
    {10, {10000, 5000, 5000, 5000}},    {15, {10000, 10000, 10000, 10000}},
    {25, {40000, 20000, 10000, 10000}}, {20, {30000, 20000, 10000, 10000}},
    {25, {30000, 30000, 10000, 10000}}, {20, {30000, 20000, 10000, 10000}},
    {30, {50000, 30000, 20000, 10000}}, {25, {30000, 20000, 20000, 20000}},
    {30, {40000, 40000, 20000, 20000}}, {35, {50000, 40000, 30000, 20000}},
    {10, {10000, 10000, 5000, 5000}},   {20, {20000, 20000, 20000, 20000}},
    {15, {20000, 10000, 10000, 10000}}, {20, {30000, 20000, 20000, 20000}},
    {30, {50000, 40000, 20000, 20000}}, {35, {40000, 40000, 40000, 40000}},
}};

// Entry 0 stands first but is played last in a round: levels 51 to 69 use entries 1 to 19, and
// level 70 uses entry 0.
constexpr std::array<MovesPattern, 20> HardRounds{{
    {40, {50000, 50000, 20000, 20000}}, {20, {20000, 5000, 5000, 5000}},
    {30, {20000, 20000, 10000, 10000}}, {20, {10000, 10000, 10000, 10000}},
    {10, {4000, 4000, 4000, 4000}},     {15, {10000, 10000, 5000, 5000}},
    {25, {20000, 20000, 10000, 5000}},  {20, {20000, 10000, 10000, 10000}},
    {25, {20000, 20000, 20000, 10000}}, {20, {20000, 10000, 10000, 10000}},
    {30, {40000, 20000, 10000, 10000}}, {25, {30000, 20000, 10000, 5000}},
    {30, {40000, 20000, 10000, 10000}}, {35, {40000, 30000, 20000, 10000}},
    {10, {5000, 5000, 5000, 5000}},     {20, {20000, 20000, 10000, 10000}},
    {15, {10000, 10000, 10000, 10000}}, {20, {30000, 10000, 10000, 10000}},
    {30, {50000, 30000, 10000, 10000}}, {35, {30000, 30000, 30000, 30000}},
}};

// Time mode, levels 1 to 22; later levels follow a formula.
constexpr std::array<std::int32_t, 22> TimeLevels{
    1000,  2000,  4000,  7000,  10000, 13000, 16000, 20000, 24000, 28000, 32000,
    36000, 40000, 45000, 50000, 55000, 60000, 66000, 72000, 78000, 84000, 90000,
};

// Both counts must match the table sizes, since they bound the indices. Raising either one alone
// would let a level read past the end of its table.
constexpr int FirstLevelsCount = 50;
constexpr int RoundLength = 20;

// The step per level of the time-mode formula beyond the table.
float timeStep(std::int32_t level) {
    // Tested from the highest band down, so the first match wins. The step multiplies all levels
    // past 23, not just those of its own band, so the requirement jumps at a band's edge: level 29
    // asks 6 x 10000 + 90000 = 150000, level 30 asks 7 x 20000 + 90000 = 230000.
    if (level >= 100) {
        return 100000.0f;
    }
    if (level >= 60) {
        return 50000.0f;
    }
    if (level >= 50) {
        return 40000.0f;
    }
    if (level >= 40) {
        return 30000.0f;
    }
    if (level >= 30) {
        return 20000.0f;
    }
    return 10000.0f;
}

} // namespace

void LevelData::SetLevelPattern(std::int32_t levelCount, PlayType playType, PlayMode playMode) {
    if (playMode == PlayMode::TimeMode) {
        // Called for the bar goal it stores; the returned value is not needed. Moves and colour
        // goals keep their values.
        GetLevelPatternTimeEachLevel(levelCount, playType);
        return;
    }
    if (playMode != PlayMode::MovesMode) {
        return;
    }
    // Levels below 1 also take the first branch, where inFirstLevels refuses them and the pattern
    // set before stays in force.
    const bool firstLevels = levelCount <= FirstLevelsCount;
    if (playType == PlayType::Hard) {
        firstLevels ? TestsetLevelPatternHardEachLevelFrom01To50(levelCount)
                    : TestsetLevelPatternHardEachLevelOver50(levelCount);
    } else if (playType == PlayType::Easy) {
        firstLevels ? TestsetLevelPatternEasyEachLevelFrom01To50(levelCount)
                    : TestsetLevelPatternEasyEachLevelOver50(levelCount);
    }
}

namespace {

void applyPattern(const MovesPattern& pattern, std::int32_t multiplier, std::int32_t& moveCount,
                  std::array<float, ColorInfo::ColorCount>& goalRate) {
    moveCount = pattern.moves;
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        // Multiplied as float, so a high round cannot overflow an integer; GetGoal converts on
        // reading. The moves are not multiplied, so later rounds ask more points for the same
        // number of moves.
        goalRate[c] = static_cast<float>(pattern.goals[c]) * static_cast<float>(multiplier);
    }
}

bool inFirstLevels(std::int32_t levelCount) {
    return levelCount >= 1 && levelCount <= FirstLevelsCount;
}

// Above level 50 the twenty patterns repeat, each round asking once more of every goal.
std::int32_t roundPattern(std::int32_t levelCount) {
    return (levelCount - FirstLevelsCount) % RoundLength;
}
std::int32_t roundMultiplier(std::int32_t levelCount) {
    // The extra - 1 keeps the twentieth pattern in its own round: level 70 gives 19 / 20 + 1 = 1
    // and level 71 gives 20 / 20 + 1 = 2. Without it level 70 would already count double.
    return (levelCount - FirstLevelsCount - 1) / RoundLength + 1;
}

} // namespace

void LevelData::TestsetLevelPatternEasyEachLevelFrom01To50(std::int32_t levelCount) {
    if (!inFirstLevels(levelCount)) {
        return;
    }
    level = levelCount;
    applyPattern(EasyLevels[levelCount - 1], 1, moveCount, goalRate);
}

void LevelData::TestsetLevelPatternHardEachLevelFrom01To50(std::int32_t levelCount) {
    if (!inFirstLevels(levelCount)) {
        return;
    }
    level = levelCount;
    applyPattern(HardLevels[levelCount - 1], 1, moveCount, goalRate);
}

void LevelData::TestsetLevelPatternEasyEachLevelOver50(std::int32_t levelCount) {
    if (levelCount <= FirstLevelsCount) {
        return;
    }
    // Holds the pattern number, 0 to 19, because it is also the table index. Easy level 71 takes
    // entry 1 with multiplier 2: 20 moves and goals of 40000, 20000, 20000 and 20000.
    level = roundPattern(levelCount);
    applyPattern(EasyRounds[level], roundMultiplier(levelCount), moveCount, goalRate);
}

void LevelData::TestsetLevelPatternHardEachLevelOver50(std::int32_t levelCount) {
    // Below 50 the remainder would be negative, so level 45 would index the table at -5.
    if (levelCount <= FirstLevelsCount) {
        return;
    }
    level = roundPattern(levelCount);
    applyPattern(HardRounds[level], roundMultiplier(levelCount), moveCount, goalRate);
}

// Setter and lookup in one: LevelController also calls it for levels already passed, and each call
// replaces level and the stored bar goal.
std::int32_t LevelData::GetLevelPatternTimeEachLevel(std::int32_t levelCount, PlayType) {
    level = levelCount;
    if (levelCount >= 1 && levelCount <= static_cast<std::int32_t>(TimeLevels.size())) {
        goalLevelBarRate = static_cast<float>(TimeLevels[levelCount - 1]);
    } else {
        // Joins the table without a gap: level 23 gives 0 x 10000 + 90000, the same as level 22,
        // and level 24 gives 100000. The 64-bit subtraction keeps a very low levelCount from
        // overflowing. Levels below 1 also come here; level 0 gives -140000.
        goalLevelBarRate =
            timeStep(levelCount) * static_cast<float>(static_cast<std::int64_t>(levelCount) - 23) +
            90000.0f;
    }
    return GetLevelBarGoal();
}

std::int32_t LevelData::GetGoal(int goalIdx) const {
    // LevelController::GetSliderGoalValue passes its colour on unchecked and relies on this test.
    if (goalIdx < 0 || goalIdx >= ColorInfo::ColorCount) {
        BoardLog("LevelData GetGoal no colour " + std::to_string(goalIdx));
        return 0;
    }
    return TruncateToInt32(goalRate[goalIdx]);
}

std::int32_t LevelData::GetLevelBarGoal() const {
    // Stays 0 until GetLevelPatternTimeEachLevel has run for the first time.
    return TruncateToInt32(goalLevelBarRate);
}

} // namespace zt
