/*
 * Follows a LevelController through both play modes, checking how a path is paid in and when a
 * level counts as passed. In moves mode a path lowers its colour's open goal and uses a move, and
 * a true result from Moved is followed by GoToNextLevel, which loads the next goals. In time mode
 * CanLevelUpTime either takes the path off the bar or, when the path is long enough, leaves it for
 * GoToNextLevelTime, which may pass several levels at once. The level-up bonus is read after these
 * steps, since it depends on what they recorded.
 */
#include "board/LevelController.h"

#include "BoardLogCapture.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using Colour = ColorInfo::ColorType;
using Rate = LevelController::ElementRate;

// Gives what is still to be paid in the order red, blue, yellow, green. Reading does not use the
// values up, so a test may call it repeatedly.
std::array<std::int32_t, 4> missing(const LevelController& level) {
    return {level.PullSliderValueEachLevel(Colour::Red),
            level.PullSliderValueEachLevel(Colour::Blue),
            level.PullSliderValueEachLevel(Colour::Yellow),
            level.PullSliderValueEachLevel(Colour::Green)};
}

TEST(LevelController, StartsWithTheMovesAndGoalsOfItsLevel) {
    LevelController fresh(Rate::Normal, 1, PlayType::Easy, PlayMode::MovesMode);
    EXPECT_EQ(fresh.CurrentLevelCount(), 1);
    EXPECT_EQ(fresh.MovesCount(), 20);
    EXPECT_EQ(fresh.PullMovesValueEachLevel(), 20);
    EXPECT_EQ(missing(fresh), (std::array<std::int32_t, 4>{100, 80, 60, 50}));
    EXPECT_EQ(fresh.GetSliderGoalValue(Colour::Blue), 80);
    EXPECT_EQ(fresh.GetLevelBarValue(), 0);
    EXPECT_EQ(fresh.ElementRateStatus(), Rate::Normal);
    // All 20 of 20 moves are left, so the rate starts at 1 and falls towards 0.
    EXPECT_FLOAT_EQ(fresh.GetMovesProgressRate(), 1.0f);

    // A restored game starts at its saved level.
    LevelController restored(Rate::Tutorial, 72, PlayType::Hard, PlayMode::MovesMode);
    EXPECT_EQ(restored.CurrentLevelCount(), 72);
    EXPECT_EQ(restored.MovesCount(), 30);
    EXPECT_EQ(missing(restored), (std::array<std::int32_t, 4>{40000, 40000, 20000, 20000}));
    EXPECT_EQ(restored.ElementRateStatus(), Rate::Tutorial);

    // Time mode has no moves and no colour goals, just a full bar. The progress rate must come out
    // as 0 here, not as the result of a division by zero.
    LevelController timed(Rate::Normal, 1, PlayType::Easy, PlayMode::TimeMode);
    EXPECT_EQ(timed.MovesCount(), 0);
    EXPECT_EQ(timed.GetLevelBarValue(), 1000);
    EXPECT_EQ(timed.GetLevelBarGoalValue(), 1000);
    EXPECT_EQ(missing(timed), (std::array<std::int32_t, 4>{}));
    EXPECT_FLOAT_EQ(timed.GetMovesProgressRate(), 0.0f);
}

TEST(LevelController, APathPaysOnlyIntoItsOwnOpenGoal) {
    LevelController level(Rate::Normal, 1, PlayType::Easy, PlayMode::MovesMode);

    // Overpaid: the goal closes and the excess is lost, for the other colours too.
    EXPECT_FALSE(level.Moved(Colour::Red, 250));
    EXPECT_EQ(missing(level), (std::array<std::int32_t, 4>{0, 80, 60, 50}));
    EXPECT_EQ(level.MovesCount(), 19);

    // A path of a colour whose goal is reached still uses a move.
    EXPECT_FALSE(level.Moved(Colour::Red, 30));
    EXPECT_EQ(missing(level), (std::array<std::int32_t, 4>{0, 80, 60, 50}));
    EXPECT_EQ(level.MovesCount(), 18);

    EXPECT_FALSE(level.Moved(Colour::Blue, 30));
    EXPECT_EQ(missing(level), (std::array<std::int32_t, 4>{0, 50, 60, 50}));
    // Three paths have been played, including the one that paid nothing, so 17 of the 20 moves
    // remain.
    EXPECT_FLOAT_EQ(level.GetMovesProgressRate(), 17.0f / 20.0f);

    // The remove-element item pays without using a move.
    EXPECT_FALSE(level.MovedRemoveElement(Colour::Yellow, 60));
    EXPECT_EQ(level.MovesCount(), 17);
    EXPECT_EQ(missing(level), (std::array<std::int32_t, 4>{0, 50, 0, 50}));
}

TEST(LevelController, TheLastMoveThatMeetsTheLastGoalPassesTheLevel) {
    LevelController level(Rate::Normal, 3, PlayType::Easy, PlayMode::MovesMode);
    // Three goals are closed by hand so that one green path decides the level, and it does so on
    // the last move.
    level.SetSliderValue(ToInt(Colour::Red), 0);
    level.SetSliderValue(ToInt(Colour::Blue), 0);
    level.SetSliderValue(ToInt(Colour::Yellow), 0);
    level.SetSliderValue(ToInt(Colour::Green), 40);
    level.SetMovesCount(1);

    // Moves and goal reach zero in the same call. The reached goal has to win, or a player would
    // lose on the very move that finishes the level.
    EXPECT_TRUE(level.Moved(Colour::Green, 40));
    // The moves are refilled for the level just passed; the bonus counts the moves that were
    // left, none here.
    EXPECT_EQ(level.MovesCount(), 20);
    EXPECT_EQ(level.GetLevelUpBonus(), 0);

    // Passing and advancing are separate steps: the goals of level 4 appear after this call.
    level.GoToNextLevel();
    EXPECT_EQ(level.CurrentLevelCount(), 4);
    EXPECT_EQ(level.MovesCount(), 20);
    EXPECT_EQ(missing(level), (std::array<std::int32_t, 4>{500, 400, 300, 300}));
}

TEST(LevelController, OutOfMovesWithAGoalOpenIsNoLevelUp) {
    LevelController level(Rate::Normal, 1, PlayType::Easy, PlayMode::MovesMode);
    level.SetMovesCount(1);
    // The path closes red, but blue, yellow and green are still open when the moves run out.
    EXPECT_FALSE(level.Moved(Colour::Red, 100));
    EXPECT_EQ(level.MovesCount(), 0);
    // Moves never go below zero.
    EXPECT_FALSE(level.Moved(Colour::Red, 1));
    EXPECT_EQ(level.MovesCount(), 0);
}

TEST(LevelController, LevelUpBonusPaysTheMovesLeft) {
    struct Case {
        PlayType type;
        std::int32_t level;
        std::int32_t movesLeft;
        std::int32_t bonus;
    };
    // On Easy, 1500 for 5 moves is 300 a move at level 3. Hard pays 750 for the same 5 moves, or
    // 150 each, which is half. With no moves left the bonus is 0 even at a high level.
    const Case cases[] = {
        {PlayType::Easy, 3, 5, 1500},
        {PlayType::Hard, 3, 5, 750},
        {PlayType::Hard, 51, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToInt(c.type) << " level " << c.level);
        LevelController level(Rate::Normal, c.level, c.type, PlayMode::MovesMode);
        for (int colour = 0; colour < 4; ++colour) {
            level.SetSliderValue(colour, 0);
        }
        level.SetMovesCount(c.movesLeft);
        EXPECT_TRUE(level.CanLevelUp());
        EXPECT_EQ(level.GetLevelUpBonus(), c.bonus);
    }
}

TEST(LevelController, TimeModeFillsTheBarUntilAPathReachesTheLevel) {
    LevelController level(Rate::Normal, 1, PlayType::Easy, PlayMode::TimeMode);
    // A false result is not a mere query: the path has been paid in, and the bar drops from 1000
    // to 400. Asking twice for one path would charge it twice.
    EXPECT_FALSE(level.CanLevelUpTime(600));
    EXPECT_EQ(level.GetLevelBarValue(), 400);

    // The path is left for the level-up to consume.
    EXPECT_TRUE(level.CanLevelUpTime(2500));
    EXPECT_EQ(level.GetLevelBarValue(), 400);

    // 2100 beyond level 1 pays level 2 (2000) and 100 of level 3 (4000).
    EXPECT_EQ(level.GoToNextLevelTime(2500), 3900);
    EXPECT_EQ(level.CurrentLevelCount(), 3);
    EXPECT_EQ(level.OldLevelCount(), 1);
    EXPECT_EQ(level.GetLevelBarValue(), 3900);
    // The bonus is the bar length of the last level passed, level 2, not the sum of both levels
    // passed.
    EXPECT_EQ(level.GetLevelUpBonusTime(), 2000);
    // The bonus rewrote the bar goal to the level passed; the current level's comes back.
    EXPECT_EQ(level.PullLevelVarValueEachLevel(), 4000);
    EXPECT_EQ(level.GetLevelBarGoalValue(), 4000);
}

TEST(LevelController, APathThatExactlyEmptiesTheBarStartsTheNextLevelFull) {
    LevelController level(Rate::Normal, 1, PlayType::Easy, PlayMode::TimeMode);
    // A path equal to what is left on the bar already passes the level; it need not exceed it.
    EXPECT_TRUE(level.CanLevelUpTime(1000));
    EXPECT_EQ(level.GoToNextLevelTime(1000), 2000);
    EXPECT_EQ(level.CurrentLevelCount(), 2);
    EXPECT_EQ(level.GetLevelUpBonusTime(), 1000);

    // Landing exactly on a later level's end passes it too.
    level.SetLevelBarValue(500);
    // From level 2 with 500 left, the path pays 500, then 4000 for level 3 and 7000 for level 4.
    // Nothing remains, so level 5 starts with its full 10000, and the bonus is level 4's 7000.
    EXPECT_EQ(level.GoToNextLevelTime(500 + 4000 + 7000), 10000);
    EXPECT_EQ(level.CurrentLevelCount(), 5);
    EXPECT_EQ(level.GetLevelUpBonusTime(), 7000);
}

TEST(LevelController, NoTimeBonusWithoutALevelPassed) {
    LevelController level(Rate::Normal, 1, PlayType::Easy, PlayMode::TimeMode);
    EXPECT_EQ(level.GetLevelUpBonusTime(), 0);
    // One short of the 1000 on the bar: the path is taken off, yet no level is passed and there is
    // nothing to reward.
    EXPECT_FALSE(level.CanLevelUpTime(999));
    EXPECT_EQ(level.GetLevelUpBonusTime(), 0);
}

TEST(LevelController, RestoringRefusesAColourThatDoesNotExist) {
    LevelController level(Rate::Normal, 1, PlayType::Easy, PlayMode::MovesMode);
    // The capture starts after the level is built, so the two lines counted below come from the
    // two refused calls.
    test::BoardLogCapture log;
    // Valid colour indices run from 0 to 3, so 4 and -1 are the nearest values outside on each
    // side. Each is logged once and leaves all four goals as they were.
    level.SetSliderValue(4, 7);
    level.SetSliderValue(-1, 7);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(missing(level), (std::array<std::int32_t, 4>{100, 80, 60, 50}));
}

} // namespace
} // namespace zt
