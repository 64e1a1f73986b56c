// Simulated games played by the skills of automatic play: the tables' numbers show in the
// game's own clock and scores, a time game ends as a person's does, and one seed with one skill
// plays the same game again.

#include "app/BalanceReport.h"
#include "app/Simulate.h"
#include "autotrace/SkillModel.h"
#include "persistence/ConfigDataController.h"
#include "persistence/SaveFileKey.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace zt::app {
namespace {

SimulationSettings settingsFor(ModeOption mode, Skill skill, int games, std::uint64_t seed) {
    SimulationSettings settings;
    settings.games = games;
    settings.mode = mode;
    settings.skill = skill;
    settings.seed = seed;
    settings.maxSecondsPerGame = 3600.0;
    return settings;
}

struct Totals {
    double seconds = 0;
    double moves = 0;
    double score = 0;
};

Totals totalsOf(const SimulationReport& report) {
    Totals totals;
    for (const SimulatedGame& game : report.games) {
        totals.seconds += game.secondsSimulated;
        totals.moves += game.movesUsed;
        totals.score += game.score;
    }
    return totals;
}

// On the same seeds, a novice spends longer on each move than an expert, who spends longer
// than the perfect player, and a novice's moves score less than the perfect player's.
TEST(SimulateSkill, TheTablesShowInTheClockAndTheScore) {
    test::LogCapture quiet;
    std::map<Skill, Totals> totals;
    for (Skill skill : {Skill::Novice, Skill::Expert, Skill::Perfect}) {
        const SimulationReport report = Simulate(settingsFor(ModeOption::MovesEasy, skill, 2, 31));
        ASSERT_TRUE(report.ok) << report.error;
        ASSERT_EQ(report.games.size(), 2u);
        for (const SimulatedGame& game : report.games) {
            EXPECT_EQ(game.skill, SkillName(skill));
            EXPECT_NE(game.reason, "Unfinished");
        }
        totals[skill] = totalsOf(report);
        ASSERT_GT(totals[skill].moves, 0);
    }
    const auto secondsPerMove = [&](Skill s) { return totals[s].seconds / totals[s].moves; };
    const auto scorePerMove = [&](Skill s) { return totals[s].score / totals[s].moves; };
    EXPECT_GT(secondsPerMove(Skill::Novice), secondsPerMove(Skill::Expert) + 1.0);
    EXPECT_GT(secondsPerMove(Skill::Expert), secondsPerMove(Skill::Perfect) + 0.5);
    EXPECT_LT(scorePerMove(Skill::Novice), scorePerMove(Skill::Perfect));
}

// The perfect player keeps a time game going for hours of game time; a casual one runs out of
// time within minutes (the bound is 20 bars of game time, 30 000 frames).
TEST(SimulateSkill, ACasualTimeGameEnds) {
    test::LogCapture quiet;
    SimulationSettings settings = settingsFor(ModeOption::Time, Skill::Casual, 3, 8);
    settings.maxSecondsPerGame = 1200.0;
    const SimulationReport report = Simulate(settings);
    ASSERT_TRUE(report.ok) << report.error;
    ASSERT_EQ(report.games.size(), 3u);
    for (const SimulatedGame& game : report.games) {
        EXPECT_TRUE(game.reason == "OverTheTimeLimit" || game.reason == "NoMoreMoves")
            << game.reason;
        EXPECT_GE(game.secondsSimulated, 60.0);
        EXPECT_GT(game.movesUsed, 3);
    }
}

TEST(SimulateSkill, OneSeedAndOneSkillPlayTheSameGameAgain) {
    test::LogCapture quiet;
    for (ModeOption mode : {ModeOption::Time, ModeOption::MovesHard}) {
        SCOPED_TRACE(std::string(ModeOptionName(mode)));
        const SimulationReport first = Simulate(settingsFor(mode, Skill::Casual, 2, 77));
        const SimulationReport again = Simulate(settingsFor(mode, Skill::Casual, 2, 77));
        ASSERT_EQ(first.games.size(), 2u);
        EXPECT_EQ(GamesCsv(first.games), GamesCsv(again.games));
        EXPECT_EQ(LevelsCsv(first.games), LevelsCsv(again.games));
        EXPECT_NE(FormatGameLine(1, first.games[0]).find("(casual)"), std::string::npos);
    }
}

// A player who buys items starts every game with the same coins, whatever the records hold:
// a game depends on its seed alone, not on the games played before it.
TEST(SimulateSkill, AGameDependsOnItsSeedAloneWhenItemsAreBought) {
    test::LogCapture quiet;
    std::vector<std::string> lines;
    for (std::int32_t coins : {0, 1000000}) {
        test::TemporaryDataFolder folder;
        SimulationSettings settings = settingsFor(ModeOption::MovesEasy, Skill::Expert, 1, 52);
        settings.dataDir = folder.Path();
        ASSERT_TRUE(Simulate(settings).ok); // the settings record, tutorials done
        ConfigDataController config(folder.Path(), std::string(SaveFileKey()));
        ASSERT_TRUE(config.LoadData());
        config.SetCoin(coins);
        ASSERT_TRUE(config.SaveData());
        const SimulationReport report = Simulate(settings);
        ASSERT_EQ(report.games.size(), 1u);
        // The game buys moves: it spends more coins than a game over pays.
        EXPECT_LT(report.games[0].coinsEarned, 0);
        lines.push_back(GamesCsv(report.games) + LevelsCsv(report.games));
    }
    EXPECT_EQ(lines[0], lines[1]);
}

} // namespace
} // namespace zt::app
