// --jobs and --shard through the real program: however many processes play the games, and
// however many machines share them out, the lines and the report are those of one process
// playing them all.

#include "GameProgram.h"
#include "app/CommandLine.h"
#include "platform/Files.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace zt::test {
namespace {

// The summary line ends with the machine time the run took, which no two runs share.
std::string withoutTheTime(const std::string& out) {
    std::string kept;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (const auto at = line.rfind(" s simulated in "); at != std::string::npos) {
            line.erase(at);
        }
        if (!line.starts_with("Zentarow: wrote")) {
            kept += line + "\n";
        }
    }
    return kept;
}

std::map<std::string, std::string> filesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] =
            platform::ReadFileBytes(entry.path().string()).value_or("(unreadable)");
    }
    return files;
}

// The ways of playing the tests share out: the perfect player, a casual one whose time games end
// as a person's do, and an expert who buys moves out of each game's purse.
const std::vector<std::vector<std::string>> kWays{
    {"--mode", "moves-hard"},
    {"--mode", "time", "--skill", "casual"},
    {"--mode", "moves-easy", "--skill", "expert"},
};

std::string named(const std::vector<std::string>& way) {
    std::string name;
    for (const std::string& arg : way) {
        name += arg + " ";
    }
    return name;
}

std::vector<std::string> simulation(const std::vector<std::string>& way, const std::string& games,
                                    const std::string& report, std::vector<std::string> more) {
    std::vector<std::string> args{"--simulate", games, "--seed", "3", "--report", report};
    args.insert(args.end(), way.begin(), way.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(SimulateJobs, AnyNumberOfJobsGivesTheSameLinesLogAndReport) {
    for (const auto& way : kWays) {
        SCOPED_TRACE(named(way));
        TemporaryDataFolder files;
        const GameRun one = RunGame(simulation(way, "8", files.File("one"), {"--jobs", "1"}));
        ASSERT_EQ(one.exitCode, 0) << one.err;
        const GameRun four = RunGame(simulation(way, "8", files.File("four"), {"--jobs", "4"}));
        ASSERT_EQ(four.exitCode, 0) << four.err;
        EXPECT_EQ(withoutTheTime(four.out), withoutTheTime(one.out));
        EXPECT_NE(one.out.find("game 8: " + way[1]), std::string::npos) << one.out;
        EXPECT_EQ(four.err, one.err);
        const auto expected = filesOf(files.File("one"));
        EXPECT_EQ(expected.size(), 4u);
        EXPECT_EQ(filesOf(files.File("four")), expected);
    }
}

TEST(SimulateJobs, FourShardsMergedAreTheRun) {
    TemporaryDataFolder files;
    for (std::size_t w = 0; w < kWays.size(); ++w) {
        SCOPED_TRACE(named(kWays[w]));
        // The first way's shards stay where the wrong merges below find them.
        const std::string run = w == 0 ? "" : std::to_string(w) + "-";
        const GameRun whole =
            RunGame(simulation(kWays[w], "10", files.File(run + "whole"), {"--jobs", "3"}));
        ASSERT_EQ(whole.exitCode, 0) << whole.err;
        std::vector<std::string> merge{"--merge-report", files.File(run + "merged")};
        for (const char* shard : {"3/4", "1/4", "4/4", "2/4"}) {
            const std::string folder = files.File(run + "shard" + shard[0]);
            const GameRun played =
                RunGame(simulation(kWays[w], "10", folder, {"--shard", shard, "--jobs", "2"}));
            ASSERT_EQ(played.exitCode, 0) << played.err;
            merge.push_back(folder);
        }
        // The shards' rows, one after another, are the run's.
        std::string header;
        std::string shardLines;
        for (const char* shard : {"1", "2", "3", "4"}) {
            const std::string rows = readWhole(files.File(run + "shard" + shard + "/games.csv"));
            const std::size_t end = rows.find('\n') + 1;
            header = rows.substr(0, end);
            shardLines += rows.substr(end);
        }
        EXPECT_EQ(header + shardLines, readWhole(files.File(run + "whole/games.csv")));
        const GameRun merged = RunGame(merge);
        ASSERT_EQ(merged.exitCode, 0) << merged.err;
        EXPECT_EQ(filesOf(files.File(run + "merged")), filesOf(files.File(run + "whole")));
    }

    const struct {
        const char* what;
        std::vector<std::string> folders;
        std::string error;
    } wrong[] = {
        {"a shard missing",
         {files.File("shard1"), files.File("shard2"), files.File("shard4")},
         "shard 3 of 4 is missing"},
        {"a shard twice",
         {files.File("shard1"), files.File("shard1"), files.File("shard2"), files.File("shard3")},
         "shard 2 of 4 is given twice"},
        {"a folder without a report",
         {files.File("shard1"), files.Path() + "/nothing"},
         "holds no report"},
    };
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--merge-report", files.File("bad")};
        args.insert(args.end(), c.folders.begin(), c.folders.end());
        const GameRun run = RunGame(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

TEST(SimulateJobs, TheOptionsThatShareOutGamesAreCheckedBeforeAnyGame) {
    const struct {
        std::vector<std::string_view> args;
        std::string error; // empty: understood
    } cases[] = {
        {{"--simulate", "4", "--mode", "time", "--jobs", "0"}, "--jobs: expected a whole number"},
        {{"--simulate", "4", "--mode", "time", "--shard", "2/4"}, "--shard needs --seed"},
        {{"--simulate", "4", "--mode", "time", "--seed", "1", "--shard", "5/4"},
         "--shard: expected K/N"},
        {{"--jobs", "2"}, "give --simulate N too"},
        {{"--merge-report", "out"}, "needs the folders of the shards"},
        {{"--compare", "a", "b"}, "--compare takes two report folders"},
        {{"--compare", "a", "--report", "out"}, "--compare takes two report folders"},
        {{"--compare", "a", "b", "--report", "out"}, ""},
        {{"--merge-report", "out", "a", "b", "c"}, ""},
        {{"--simulate", "4", "--mode", "time", "--seed", "1", "--shard", "4/4", "--jobs", "8"}, ""},
    };
    for (const auto& c : cases) {
        const app::ParseResult parsed = app::ParseCommandLine(c.args);
        if (c.error.empty()) {
            EXPECT_EQ(parsed.error, "") << c.args[0];
        } else {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        }
    }
    const app::ParseResult merge =
        app::ParseCommandLine(std::vector<std::string_view>{"--merge-report", "out", "a", "b"});
    EXPECT_EQ(merge.options.mergeReport, "out");
    EXPECT_EQ(merge.options.mergeFolders, (std::vector<std::string>{"a", "b"}));

    TemporaryDataFolder folder;
    const GameRun run = RunGame(
        {"--simulate", "4", "--mode", "moves-easy", "--jobs", "2", "--data-dir", folder.Path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--data-dir keeps one player's records"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

} // namespace
} // namespace zt::test
