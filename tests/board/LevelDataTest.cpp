/*
 * Checks what level data holds after a pattern is chosen in moves mode and in time mode. Moves
 * mode loads a move count and four colour goals, while time mode sets only a bar goal. Both go
 * through SetLevelPattern, and the time requirement can also be asked for directly. The remaining
 * tests cover input without a pattern, which must leave the loaded one in place, and goal colours
 * outside 0 to 3.
 */
#include "board/LevelData.h"

#include "BoardLogCapture.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

struct PatternCase {
    std::int32_t level;
    PlayType type;
    std::int32_t moves;
    std::array<std::int32_t, 4> goals;
    // What GetLevel returns in moves mode, which above level 50 is no longer the level that was
    // asked for.
    std::int32_t patternNumber;
};

TEST(LevelData, MovesPatternsOfTheFirstFiftyAndTheRepeatingRounds) {
    // Above level 50 the pattern number in these rows is (level - 50) % 20, so 69 gives 19 while
    // 70 and 90 both give 0. The goals grow with each round: level 51 Hard starts at 20000, and
    // level 91 Hard, two rounds later, at 60000.
    const PatternCase cases[] = {
        {1, PlayType::Easy, 20, {100, 80, 60, 50}, 1},
        {1, PlayType::Hard, 20, {100, 80, 60, 50}, 1},
        {2, PlayType::Easy, 15, {200, 150, 100, 50}, 2},
        {2, PlayType::Hard, 20, {200, 150, 100, 50}, 2},
        {14, PlayType::Easy, 10, {800, 800, 800, 800}, 14},
        {43, PlayType::Hard, 35, {20000, 10000, 10000, 10000}, 43},
        {50, PlayType::Easy, 25, {30000, 20000, 10000, 5000}, 50},
        {50, PlayType::Hard, 40, {20000, 20000, 20000, 20000}, 50},
        {51, PlayType::Easy, 20, {20000, 10000, 10000, 10000}, 1},
        {51, PlayType::Hard, 20, {20000, 5000, 5000, 5000}, 1},
        {69, PlayType::Easy, 35, {40000, 40000, 40000, 40000}, 19},
        {70, PlayType::Easy, 40, {50000, 50000, 50000, 50000}, 0},
        {70, PlayType::Hard, 40, {50000, 50000, 20000, 20000}, 0},
        {71, PlayType::Easy, 20, {40000, 20000, 20000, 20000}, 1},
        {72, PlayType::Easy, 25, {60000, 40000, 20000, 20000}, 2},
        {72, PlayType::Hard, 30, {40000, 40000, 20000, 20000}, 2},
        {90, PlayType::Easy, 40, {100000, 100000, 100000, 100000}, 0},
        {90, PlayType::Hard, 40, {100000, 100000, 40000, 40000}, 0},
        {91, PlayType::Hard, 20, {60000, 15000, 15000, 15000}, 1},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " type " << ToInt(c.type));
        LevelData data;
        data.SetLevelPattern(c.level, c.type, PlayMode::MovesMode);
        EXPECT_EQ(data.GetMoveCount(), c.moves);
        EXPECT_EQ(data.GetLevel(), c.patternNumber);
        for (int colour = 0; colour < 4; ++colour) {
            EXPECT_EQ(data.GetGoal(colour), c.goals[colour]) << "colour " << colour;
        }
        EXPECT_EQ(data.GetLevelBarGoal(), 0);
    }
}

TEST(LevelData, LevelsWithoutAPatternChangeNothing) {
    // One object goes through all four calls and starts with non-zero values, so a call that
    // cleared or replaced the pattern would show.
    LevelData data;
    data.SetLevelPattern(3, PlayType::Easy, PlayMode::MovesMode);
    for (const auto& [level, type, mode] : {std::tuple{0, PlayType::Easy, PlayMode::MovesMode},
                                            std::tuple{-4, PlayType::Hard, PlayMode::MovesMode},
                                            std::tuple{5, PlayType::None, PlayMode::MovesMode},
                                            std::tuple{5, PlayType::Easy, PlayMode::None}}) {
        data.SetLevelPattern(level, type, mode);
        EXPECT_EQ(data.GetLevel(), 3);
        EXPECT_EQ(data.GetMoveCount(), 20);
        EXPECT_EQ(data.GetGoal(0), 400);
    }
}

TEST(LevelData, TimeRequirementPerLevel) {
    struct Case {
        std::int32_t level;
        std::int32_t requirement;
    };
    const Case cases[] = {
        {1, 1000},     {2, 2000},     {4, 7000},      {14, 45000},     {21, 84000},
        {22, 90000},   {23, 90000},   {24, 100000},   {29, 150000},    {30, 230000},
        {39, 410000},  {40, 600000},  {49, 870000},   {50, 1170000},   {59, 1530000},
        {60, 1940000}, {99, 3890000}, {100, 7790000}, {150, 12790000}, {0, -140000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelData data;
        // The type does not matter, and a moves pattern set before is left as it was.
        data.SetLevelPattern(7, PlayType::Easy, PlayMode::MovesMode);
        // The call returns the requirement and also stores it together with the level. GetLevel
        // then gives the level itself, even above 50, and not a pattern number.
        EXPECT_EQ(data.GetLevelPatternTimeEachLevel(c.level, PlayType::Hard), c.requirement);
        EXPECT_EQ(data.GetLevelBarGoal(), c.requirement);
        EXPECT_EQ(data.GetLevel(), c.level);
        EXPECT_EQ(data.GetMoveCount(), 25);

        // A fresh object is needed because the one above still carries the moves of level 7.
        LevelData timed;
        timed.SetLevelPattern(c.level, PlayType::Easy, PlayMode::TimeMode);
        EXPECT_EQ(timed.GetLevelBarGoal(), c.requirement);
        EXPECT_EQ(timed.GetMoveCount(), 0);
        EXPECT_EQ(timed.GetGoal(0), 0);
    }
}

TEST(LevelData, AGoalOfNoColourReadsZero) {
    LevelData data;
    data.SetLevelPattern(1, PlayType::Easy, PlayMode::MovesMode);
    // Capturing starts after the pattern is set, so the two lines counted below come from the two
    // refused reads.
    test::BoardLogCapture log;
    EXPECT_EQ(data.GetGoal(4), 0);
    EXPECT_EQ(data.GetGoal(-1), 0);
    EXPECT_EQ(log.Lines().size(), 2u);
}

} // namespace
} // namespace zt
