#include "app/Simulate.h"

#include "GameProgram.h"
#include "persistence/ConfigDataController.h"
#include "persistence/SaveFileKey.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace zt::app {
namespace {

SimulationSettings settingsFor(ModeOption mode, int games, std::uint64_t seed) {
    SimulationSettings settings;
    settings.games = games;
    settings.mode = mode;
    settings.seed = seed;
    settings.maxSecondsPerGame = 1800.0;
    return settings;
}

// Every way of playing plays real games to their end: paths are resolved, points scored and
// the game ends for one of the game's own reasons.
TEST(Simulate, PlaysEachWayOfPlayingToItsEnd) {
    test::LogCapture quiet;
    struct Case {
        ModeOption mode;
        std::set<std::string> reasons;
    };
    // A strong automatic player keeps a time game going for an hour or two of game time through
    // its combo bonuses, which is minutes under the sanitizers. So a time game gets ten minutes
    // of game time (ten full bars) and may be reported unfinished; the time-out itself is
    // proved frame by frame in the time bar's tests.
    for (const Case& c :
         {Case{ModeOption::MovesEasy, {"NoMovesCount", "NoMoreMoves"}},
          Case{ModeOption::MovesHard, {"NoMovesCount", "NoMoreMoves"}},
          Case{ModeOption::Time, {"OverTheTimeLimit", "NoMoreMoves", "Unfinished"}}}) {
        SCOPED_TRACE(std::string(ModeOptionName(c.mode)));
        const bool time = c.mode == ModeOption::Time;
        SimulationSettings settings = settingsFor(c.mode, time ? 1 : 2, 11);
        settings.maxSecondsPerGame = time ? 600.0 : 4.0 * 3600.0;
        const SimulationReport report = Simulate(settings);
        ASSERT_TRUE(report.ok) << report.error;
        ASSERT_EQ(report.games.size(), time ? 1u : 2u);
        for (const SimulatedGame& game : report.games) {
            EXPECT_EQ(c.reasons.count(game.reason), 1u) << game.reason;
            EXPECT_GT(game.movesUsed, 0);
            EXPECT_GT(game.score, 0);
            EXPECT_GE(game.level, 1);
            EXPECT_GT(game.secondsSimulated, 0.0);
            EXPECT_LE(game.secondsSimulated, settings.maxSecondsPerGame + 1.0);
        }
    }
}

TEST(Simulate, OneSeedPlaysTheSameGamesAgain) {
    test::LogCapture quiet;
    const SimulationReport first = Simulate(settingsFor(ModeOption::MovesHard, 2, 5));
    const SimulationReport again = Simulate(settingsFor(ModeOption::MovesHard, 2, 5));
    ASSERT_EQ(first.games.size(), 2u);
    ASSERT_EQ(again.games.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(FormatGameLine(i, first.games[i]), FormatGameLine(i, again.games[i]));
    }
    EXPECT_NE(first.games[0].seed, first.games[1].seed);
}

// A simulation never touches the player's saves: its records go to a folder of its own, which
// is gone afterwards, and the process's folder is as it was.
TEST(Simulate, KeepsItsRecordsInAFolderOfItsOwn) {
    test::LogCapture quiet;
    test::TemporaryDataFolder player;
    platform::SetDataFolder(player.Path());
    const SimulationReport report = Simulate(settingsFor(ModeOption::MovesEasy, 1, 3));
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(platform::DataFolder(), player.Path());
    EXPECT_TRUE(std::filesystem::is_empty(player.Path()));
    // Other simulations may run beside this test, so look for this run's own folder only.
    ASSERT_FALSE(report.dataFolder.empty());
    EXPECT_NE(report.dataFolder, player.Path());
    EXPECT_FALSE(std::filesystem::exists(report.dataFolder));

    // A folder that is given keeps what the games wrote.
    test::TemporaryDataFolder given;
    SimulationSettings settings = settingsFor(ModeOption::MovesEasy, 1, 3);
    settings.dataDir = given.Path();
    ASSERT_TRUE(Simulate(settings).ok);
    EXPECT_TRUE(platform::FileExists(given.File("config.dat")));
    EXPECT_TRUE(std::filesystem::is_empty(player.Path()));
}

// Each simulated game ends as a player's does, through the game-over screen: the best score is
// the best of all games, every play is counted, and no game is left to resume.
TEST(Simulate, EveryGameIsRecordedAsAPlayersGameAndNoneIsLeftInProgress) {
    test::LogCapture quiet;
    test::TemporaryDataFolder given;
    SimulationSettings settings = settingsFor(ModeOption::MovesHard, 3, 4);
    settings.dataDir = given.Path();
    const SimulationReport report = Simulate(settings);
    ASSERT_TRUE(report.ok) << report.error;
    ASSERT_EQ(report.games.size(), 3u);
    std::int32_t best = 0;
    std::int32_t bestLevel = 0;
    for (const SimulatedGame& game : report.games) {
        best = std::max(best, game.score);
        bestLevel = std::max(bestLevel, game.level);
    }
    const auto mode = ToInt(PlayTypeMode::MovesHard);
    ScoreDataController scores(given.Path(), std::string(SaveFileKey()));
    ASSERT_TRUE(scores.LoadData());
    EXPECT_EQ(scores.GetBestScore(mode), best);
    EXPECT_EQ(scores.GetBestLevel(mode), bestLevel);
    ConfigDataController config(given.Path(), std::string(SaveFileKey()));
    ASSERT_TRUE(config.LoadData());
    EXPECT_EQ(config.GetCountPlay(mode), 3);
    EXPECT_FALSE(platform::FileExists(given.File("game.dat")));
}

// A game saved in the folder is the player's: the simulated games are the games of an empty
// folder, and the saved game is still there, unchanged, afterwards. (A saved time game once
// became the first simulated game, and a saved game of a person's made every game idle.)
TEST(Simulate, ASavedGameInTheFolderIsNeitherPlayedNorRemoved) {
    test::LogCapture quiet;
    auto linesOver = [](const std::string& folder) {
        SimulationSettings settings = settingsFor(ModeOption::MovesEasy, 2, 8);
        settings.dataDir = folder;
        const SimulationReport report = Simulate(settings);
        EXPECT_TRUE(report.ok) << report.error;
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < report.games.size(); ++i) {
            lines.push_back(FormatGameLine(i, report.games[i]));
        }
        return lines;
    };
    test::TemporaryDataFolder empty;
    const std::vector<std::string> expected = linesOver(empty.Path());
    ASSERT_EQ(expected.size(), 2u);
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"an automatic time game", {"--auto", "--mode", "time", "--seed", "1"}},
        {"a person's moves-easy game", {"--mode", "moves-easy", "--seed", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TemporaryDataFolder saved;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--headless", "--frames", "120", "--data-dir", saved.Path()});
        ASSERT_EQ(test::RunGame(args).exitCode, 0);
        const std::optional<std::string> before = platform::ReadFileBytes(saved.File("game.dat"));
        ASSERT_TRUE(before) << "no game was saved";
        EXPECT_EQ(linesOver(saved.Path()), expected);
        EXPECT_EQ(platform::ReadFileBytes(saved.File("game.dat")), before);
        EXPECT_FALSE(platform::FileExists(saved.File("game_back.dat")));
    }
}

TEST(Simulate, TheCommandPrintsALinePerGameAndASummary) {
    Options options;
    options.simulate = 3;
    options.mode = ModeOption::MovesHard;
    options.seed = 21;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunSimulation(options, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::vector<std::string> read;
    for (std::string line; std::getline(lines, line);) {
        read.push_back(line);
    }
    ASSERT_EQ(read.size(), 4u) << out.str();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(read[i].starts_with("game " + std::to_string(i + 1) + ": moves-hard, score "))
            << read[i];
        EXPECT_NE(read[i].find("s simulated"), std::string::npos) << read[i];
    }
    EXPECT_TRUE(read[3].starts_with("3 games of moves-hard: mean score ")) << read[3];

    Options noMode;
    noMode.simulate = 1;
    std::ostringstream ignored;
    std::ostringstream why;
    EXPECT_EQ(RunSimulation(noMode, ignored, why), 2);
    EXPECT_NE(why.str().find("--mode"), std::string::npos);
}

} // namespace
} // namespace zt::app
