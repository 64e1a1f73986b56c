// --simulate through the real program: a signal ends it after the game in play with the report
// of the games done and no temporary folder left, and a report folder that cannot be written is
// refused before the first game.

#include "GameProgram.h"
#include "platform/Files.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDataFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zt::test {
namespace {

std::size_t linesStartingWith(const std::string& text, const std::string& start) {
    std::size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        count += line.starts_with(start) ? 1 : 0;
    }
    return count;
}

// Waits (up to the limit) until the file holds the text.
bool waitForText(const std::string& file, const std::string& text,
                 std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (readWhole(file).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(SimulateRun, ASignalEndsItAfterTheGameInPlayWithTheReportOfTheGamesDone) {
    for (int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(number);
        TemporaryDataFolder temporary; // the program's temporary folder
        TemporaryDataFolder files;
        ScopedEnvironment environment;
        environment.Set("TMPDIR", temporary.Path().c_str());
        const std::string report = files.File("report");
        const pid_t pid = SpawnGame(
            {"--simulate", "100000", "--mode", "moves-easy", "--seed", "1", "--report", report},
            files.File("out"), files.File("err"));
        ASSERT_GT(pid, 0);
        const KillOnExit guard{pid};
        ASSERT_TRUE(waitForText(files.File("out"), "game 2:", std::chrono::seconds(60)))
            << readWhole(files.File("err"));
        kill(pid, number);
        const std::optional<int> status = WaitForGame(pid, 0, std::chrono::seconds(60));
        ASSERT_TRUE(status) << "it did not end after the signal";
        ASSERT_TRUE(WIFEXITED(*status)) << "it died of the signal";
        EXPECT_EQ(WEXITSTATUS(*status), 1);

        const std::string out = readWhole(files.File("out"));
        const std::size_t played = linesStartingWith(out, "game ");
        EXPECT_GE(played, 2u);
        EXPECT_LT(played, 100000u);
        const std::optional<std::string> games = platform::ReadFileBytes(report + "/games.csv");
        ASSERT_TRUE(games) << "no report";
        EXPECT_EQ(static_cast<std::size_t>(std::count(games->begin(), games->end(), '\n')),
                  played + 1);
        EXPECT_TRUE(platform::FileExists(report + "/index.html"));
        EXPECT_NE(readWhole(files.File("err"))
                      .find("stopped by a signal after " + std::to_string(played) + " of 100000"),
                  std::string::npos);
        EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << "a temporary folder is left";
    }
}

// Found only after every game had been played, once; now before the first.
TEST(SimulateRun, AReportFolderThatCannotBeWrittenIsRefusedBeforeAnyGame) {
    TemporaryDataFolder files;
    const std::string locked = files.File("locked");
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    // Permissions do not bind root, but no one makes files in the kernel's process folder.
    const std::string folder = ::geteuid() == 0 ? "/proc" : locked;
    const GameRun run =
        RunGame({"--simulate", "100000", "--mode", "moves-easy", "--seed", "1", "--report", folder},
                std::chrono::seconds(30));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "") << "a game was played";
    EXPECT_NE(run.err.find("zentarow: --report: the folder '" + folder + "' cannot be written"),
              std::string::npos)
        << run.err;
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

} // namespace
} // namespace zt::test
