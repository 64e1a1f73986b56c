// The balancing report: its tables, its charts' arithmetic, and the whole command.

#include "app/BalanceReport.h"

#include "app/ProgressBar.h"
#include "app/ReportCompare.h"
#include "app/Run.h"
#include "app/SimulationTables.h"
#include "app/SvgChart.h"
#include "platform/Files.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace zt::app {
namespace {

SimulatedGame twoLevelGame() {
    SimulatedGame game;
    game.mode = "moves-easy";
    game.seed = 9;
    game.score = 1234;
    game.level = 2;
    game.movesUsed = 31;
    game.comboPaths = 12;
    game.coinsEarned = 440;
    game.coinsLevelBonus = 40;
    game.coinsSpent = {300, 0, 0};
    game.reason = "NoMovesCount";
    game.secondsSimulated = 61.255;
    game.levels = {{1, 14, 20.5, true}, {2, 17, 40.755, false}};
    return game;
}

TEST(BalanceReport, TheTablesHaveARowPerGameAndPerLevel) {
    const std::vector<SimulatedGame> games{twoLevelGame()};
    EXPECT_EQ(GamesCsv(games),
              "mode,skill,seed,score,level_reached,moves,combo_paths,coins_earned,"
              "coins_level_bonus,coins_spent_remove,coins_spent_add_moves,coins_spent_hint,"
              "seconds,end\n"
              "moves-easy,perfect,9,1234,2,31,12,440,40,300,0,0,61.26,NoMovesCount\n");
    EXPECT_EQ(LevelsCsv(games), "mode,skill,seed,level,moves,seconds,passed\n"
                                "moves-easy,perfect,9,1,14,20.50,1\n"
                                "moves-easy,perfect,9,2,17,40.76,0\n");
}

// The tables read back are the games written, to the hundredth of a second, and a worker's
// rows, with their seconds exact, to the last bit.
TEST(BalanceReport, TheTablesReadBackAsTheGamesTheyHold) {
    SimulatedGame second = twoLevelGame();
    second.seed = 10;
    second.skill = "casual";
    second.levels.clear(); // a game that never reached its first level
    const std::vector<SimulatedGame> games{twoLevelGame(), second};
    std::string error;
    const auto read = ReadTables(GamesCsv(games), LevelsCsv(games), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(GamesCsv(*read), GamesCsv(games));
    EXPECT_EQ(LevelsCsv(*read), LevelsCsv(games));
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].levels.size(), 2u);
    EXPECT_EQ((*read)[1].skill, "casual");

    const SimulatedGame& game = games[0];
    const auto exact = ParseGameRow(GameRow(game, Seconds::Exact));
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->secondsSimulated, game.secondsSimulated);
    EXPECT_EQ(exact->coinsSpent, game.coinsSpent);
    std::uint64_t seed = 0;
    const auto level = ParseLevelRow(LevelRow(game, game.levels[1], Seconds::Exact), seed);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->seconds, game.levels[1].seconds);
    EXPECT_EQ(seed, 9u);

    const struct {
        const char* what;
        std::string games;
        std::string levels;
    } broken[] = {
        {"no header", "moves-easy,perfect,9\n", LevelsCsv(games)},
        {"a row cut short", GamesCsv(games).substr(0, GamesCsv(games).size() - 4),
         LevelsCsv(games)},
        {"a number that is none",
         GamesCsv({}) + "moves-easy,perfect,9,12x4,2,31,12,440,40,300,0,0,1,End\n", LevelsCsv({})},
        {"levels of no game", GamesCsv({}), LevelsCsv(games)},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(ReadTables(c.games, c.levels, why));
        EXPECT_FALSE(why.empty());
    }
}

// What a designer reads off the curves, on games whose answers are known.
TEST(BalanceReport, TheCurvesSayHowFarAndHowLongPlayersGo) {
    std::vector<SimulatedGame> games(4);
    const std::int32_t reached[] = {1, 2, 2, 4};
    const double seconds[] = {30, 90, 150, 400};
    for (std::size_t i = 0; i < games.size(); ++i) {
        games[i].level = reached[i];
        games[i].secondsSimulated = seconds[i];
        for (std::int32_t level = 1; level <= reached[i]; ++level) {
            games[i].levels.push_back({level, 5, 10, level < reached[i]});
        }
        games[i].coinsLevelBonus = 20 * reached[i];
        games[i].coinsEarned = games[i].coinsLevelBonus + 10;
        games[i].coinsSpent = {i == 3 ? 300 : 0, 0, 0};
    }
    Games all;
    for (const SimulatedGame& game : games) {
        all.push_back(&game);
    }
    EXPECT_EQ(StillPlayingByLevel(all), (std::vector<double>{100, 75, 25, 25}));
    EXPECT_EQ(LevelHalfStopAt(all), 2); // two of four ended by level 2, three by its end
    EXPECT_EQ(StillRunningByMinute(all), (std::vector<double>{100, 75, 50, 25, 25, 25, 25, 0}));
    EXPECT_DOUBLE_EQ(MinutesHalfStopAt(all), 2.0);
    // Level 1: four played it, three passed; level 2: three played, one passed.
    EXPECT_EQ(PassRateByLevel(all), (std::vector<double>{75, 100.0 / 3, 100, 0}));
    const CoinsPerGame coins = MeanCoins(all);
    EXPECT_DOUBLE_EQ(coins.levelBonus, 45);
    EXPECT_DOUBLE_EQ(coins.otherGrants, 10);
    EXPECT_DOUBLE_EQ(coins.spent[0], 75);
    EXPECT_DOUBLE_EQ(coins.net, 45 + 10 - 75);
    EXPECT_EQ(LevelHalfStopAt({}), 0);
}

TEST(BalanceReport, QuantilesInterpolateBetweenSortedValues) {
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
    EXPECT_EQ(bars, 5); // one per level from 1 to 5

    const std::string wide = HistogramSvg({"Scores", "score", {0, 999, 20000, 41000}, false});
    int wideTotal = 0;
    for (auto it = std::sregex_iterator(wide.begin(), wide.end(), bar);
         it != std::sregex_iterator(); ++it) {
        wideTotal += std::stoi((*it)[1]);
    }
    EXPECT_EQ(wideTotal, 4);
}

TEST(BalanceReport, TheProgressBarFillsWithTheWorkDone) {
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
    ASSERT_EQ(app::Run(options, out, err), 0) << err.str();
    const auto games = platform::ReadFileBytes(folder.File("report/games.csv"));
    const auto levels = platform::ReadFileBytes(folder.File("report/levels.csv"));
    const auto page = platform::ReadFileBytes(folder.File("report/index.html"));
    ASSERT_TRUE(games && levels && page);
    EXPECT_EQ(std::count(games->begin(), games->end(), '\n'), 4);
    // A row for every level each game played, up to the one it ended in.
    int levelsReached = 0;
    std::istringstream rows(*games);
    std::string row;
    std::getline(rows, row);
    while (std::getline(rows, row)) {
        std::vector<std::string> fields;
        std::istringstream line(row);
        for (std::string field; std::getline(line, field, ',');) {
            fields.push_back(field);
        }
        levelsReached += std::stoi(fields.at(4));
    }
    EXPECT_EQ(std::count(levels->begin(), levels->end(), '\n'), levelsReached + 1);
    EXPECT_NE(page->find("moves-easy, perfect: 3 games"), std::string::npos);
    EXPECT_NE(page->find("Moves per level (moves-easy, perfect)"), std::string::npos);
    EXPECT_NE(page->find("Difficulty curve (moves-easy, perfect)"), std::string::npos);
    EXPECT_NE(page->find("Games still running (moves-easy, perfect)"), std::string::npos);
    EXPECT_NE(page->find("earned: level bonus"), std::string::npos);
}

// Two skills over the same way of playing meet in one section, their curves on one chart.
TEST(BalanceReport, AComparisonSetsTwoReportsSideBySide) {
    SimulatedGame casual = twoLevelGame();
    casual.skill = "casual";
    SimulatedGame expert = twoLevelGame();
    expert.skill = "expert";
    expert.level = 5;
    const std::string page =
        ComparisonPage({"old (casual)", {{}, {casual}}}, {"new <expert>", {{}, {expert, expert}}});
    EXPECT_EQ(page.find("<h2>moves-easy</h2>"), page.rfind("<h2>moves-easy</h2>"));
    EXPECT_NE(page.find("<h2>moves-easy</h2>"), std::string::npos);
    EXPECT_NE(page.find("<tr><th>mean level reached</th><td>2.0</td><td>5.0</td><td>3.0</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<tr><th>games</th><td>1.0</td><td>2.0</td>"), std::string::npos);
    const std::size_t curve = page.find("Difficulty curve (moves-easy)");
    ASSERT_NE(curve, std::string::npos);
    const std::size_t next = page.find("</svg>", curve);
    EXPECT_LT(page.find("A: old (casual)", curve), next);
    EXPECT_LT(page.find("B: new &lt;expert&gt;", curve), next);
}

TEST(BalanceReport, AReportNeedsASimulation) {
    const std::vector<std::string_view> args{"--report", "out"};
    EXPECT_NE(ParseCommandLine(args).error.find("--simulate"), std::string::npos);
}

} // namespace
} // namespace zt::app
