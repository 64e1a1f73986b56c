// The balancing report: its tables, its charts' arithmetic, and the whole command.

#include "app/BalanceReport.h"

#include "app/ProgressBar.h"
#include "app/Run.h"
#include "app/SvgChart.h"
#include "platform/Files.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace zt::app {
namespace {

// The totals agree with the levels: 14 + 17 moves make 31, and 20.5 + 40.755 seconds make 61.255.
// The last level is not passed, as the game ended in it.
SimulatedGame twoLevelGame() {
    SimulatedGame game;
    game.mode = "moves-easy";
    game.seed = 9;
    game.score = 1234;
    game.level = 2;
    game.movesUsed = 31;
    game.comboPaths = 12;
    game.coinsEarned = 40;
    game.reason = "NoMovesCount";
    game.secondsSimulated = 61.255;
    game.levels = {{1, 14, 20.5, true}, {2, 17, 40.755, false}};
    return game;
}

TEST(BalanceReport, TheTablesHaveARowPerGameAndPerLevel) {
    const std::vector<SimulatedGame> games{twoLevelGame()};
    EXPECT_EQ(GamesCsv(games),
              "mode,seed,score,level_reached,moves,combo_paths,coins_earned,seconds,end,skill\n"
              "moves-easy,9,1234,2,31,12,40,61.26,NoMovesCount,perfect\n");
    EXPECT_EQ(LevelsCsv(games), "mode,seed,level,moves,seconds,passed\n"
                                "moves-easy,9,1,14,20.50,1\n"
                                "moves-easy,9,2,17,40.76,0\n");
}

TEST(BalanceReport, QuantilesInterpolateBetweenSortedValues) {
    // The expected values fit a position of q * (n - 1) in the sorted list. For 1, 2, 3, 4 and q
    // 0.5 that is 1.5, halfway between 2 and 3; for 10, 20 and q 0.1 it is a tenth of the way, 11.
    // An empty list gives 0, and unsorted input is accepted.
    const struct {
        std::vector<double> values;
        double q;
        double expected;
    } cases[] = {
        {{}, 0.5, 0},        {{7}, 0.9, 7},    {{3, 1, 2}, 0.5, 2}, {{1, 2, 3, 4}, 0.5, 2.5},
        {{10, 20}, 0.1, 11}, {{5, 1}, 1.0, 5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Quantile(c.values, c.q), c.expected);
    }
}

// Every game lands in exactly one bar of a histogram, and its texts are escaped.
TEST(BalanceReport, AHistogramCountsEveryValueOnce) {
    const HistogramChart chart{"Levels <easy> & more", "level", {1, 1, 2, 5, 5, 5}, true};
    const std::string svg = HistogramSvg(chart);
    EXPECT_NE(svg.find("Levels &lt;easy&gt; &amp; more"), std::string::npos);
    // Matches only a rectangle directly followed by its title and captures the count at the
    // title's end, so rectangles without such a title are not taken for bars.
    const std::regex bar(
        R"(<rect x="[^"]+" y="[^"]+" width="[^"]+" height="[^"]+" fill="[^"]+"><title>[^:]+: (\d+)</title>)");
    int total = 0;
    int bars = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), bar); it != std::sregex_iterator();
         ++it) {
        total += std::stoi((*it)[1]);
        ++bars;
    }
    EXPECT_EQ(total, 6);
    // Levels 3 and 4 have no game but still get a bar, so the counts read 2, 1, 0, 0, 3.
    EXPECT_EQ(bars, 5); // one per level from 1 to 5

    // Only the total is checked here, not how many bars there are. The smallest and largest values
    // sit on the outer edges, where a wrong bound would lose one.
    const std::string wide = HistogramSvg({"Scores", "score", {0, 999, 20000, 41000}, false});
    int wideTotal = 0;
    for (auto it = std::sregex_iterator(wide.begin(), wide.end(), bar);
         it != std::sregex_iterator(); ++it) {
        wideTotal += std::stoi((*it)[1]);
    }
    EXPECT_EQ(wideTotal, 4);
}

TEST(BalanceReport, TheProgressBarFillsWithTheWorkDone) {
    // The bar is 30 cells wide, so 250 of 500 fills 15. The count is padded to the width of the
    // total, which keeps the text the same length as it grows.
    EXPECT_EQ(ProgressBar::Text(0, 500, "games"), "[..............................]   0/500 games");
    EXPECT_EQ(ProgressBar::Text(250, 500, "games"),
              "[###############...............] 250/500 games");
    EXPECT_EQ(ProgressBar::Text(500, 500, "games"),
              "[##############################] 500/500 games");
    std::ostringstream off;
    ProgressBar silent(off, false, 10, "games");
    silent.Show(3);
    EXPECT_EQ(off.str(), ""); // nothing on a stream that is no terminal
}

TEST(BalanceReport, ASimulationWritesTheTablesAndThePage) {
    test::TemporaryDataFolder folder;
    Options options;
    options.simulate = 3;
    options.mode = ModeOption::MovesEasy;
    options.seed = 4;
    options.report = folder.File("report");
    std::ostringstream out;
    std::ostringstream err;
    // Stops the test on failure with the command's own error text, since the files read below come
    // from this run.
    ASSERT_EQ(app::Run(options, out, err), 0) << err.str();
    const auto games = platform::ReadFileBytes(folder.File("report/games.csv"));
    const auto levels = platform::ReadFileBytes(folder.File("report/levels.csv"));
    const auto page = platform::ReadFileBytes(folder.File("report/index.html"));
    ASSERT_TRUE(games && levels && page);
    // The header and one row for each of the three games.
    EXPECT_EQ(std::count(games->begin(), games->end(), '\n'), 4);
    // A row for every level each game played, up to the one it ended in.
    int levelsReached = 0;
    std::istringstream rows(*games);
    std::string row;
    // Drops the header, whose level column is not a number.
    std::getline(rows, row);
    while (std::getline(rows, row)) {
        std::vector<std::string> fields;
        std::istringstream line(row);
        for (std::string field; std::getline(line, field, ',');) {
            fields.push_back(field);
        }
        // Field 3 is level_reached, after mode, seed and score. Games that reached levels 2, 1 and
        // 3 would need 6 rows in the levels table, plus its header. A row that is too short throws
        // at the access.
        levelsReached += std::stoi(fields.at(3));
    }
    EXPECT_EQ(std::count(levels->begin(), levels->end(), '\n'), levelsReached + 1);
    EXPECT_NE(page->find("moves-easy: 3 games"), std::string::npos);
    EXPECT_NE(page->find("Moves per level (moves-easy)"), std::string::npos);
}

// Only the parsing is exercised: the error must name the option that is absent.
TEST(BalanceReport, AReportNeedsASimulation) {
    const std::vector<std::string_view> args{"--report", "out"};
    EXPECT_NE(ParseCommandLine(args).error.find("--simulate"), std::string::npos);
}

} // namespace
} // namespace zt::app
