// The command line's faults end before any game starts, with a clear message and a non-zero
// exit, and touch no folder; what it must do with a saved game it says in one line. Each case
// runs the real program.

#include "GameProgram.h"
#include "persistence/FileAESCrypter.h"
#include "persistence/GameData.h"
#include "persistence/SaveFileKey.h"
#include "platform/Files.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zt {
namespace {

using test::RunGame;

struct Places {
    test::TemporaryDataFolder root;
    std::string file = root.File("a-file");
    std::string data = root.File("data");
    std::string locked = root.File("locked");
};

std::string expand(const std::string& arg, const Places& places) {
    if (arg == "{file}") {
        return places.file;
    }
    if (arg == "{file}/sub") {
        return places.file + "/sub";
    }
    if (arg == "{data}") {
        return places.data;
    }
    if (arg == "{locked}") {
        return places.locked + "/data";
    }
    return arg;
}

TEST(CommandLineRun, FaultsEndBeforeAnyGameWithAReason) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* assetsDir; // ZENTAROW_ASSETS_DIR, or nullptr to leave it
        int exitCode;
        const char* message; // in the error output, or in the output when the run is fine
    };
    const Case cases[] = {
        {"an empty data folder name",
         {"--headless", "--data-dir", ""},
         nullptr,
         2,
         "--data-dir needs the name of a folder"},
        {"a data folder that is a file",
         {"--headless", "--data-dir", "{file}"},
         nullptr,
         1,
         "is not a folder"},
        {"a data folder under a file",
         {"--headless", "--data-dir", "{file}/sub"},
         nullptr,
         1,
         "cannot be created"},
        {"a data folder that cannot be written",
         {"--headless", "--data-dir", "{locked}"},
         nullptr,
         1,
         "cannot be"},
        {"a simulation into a file",
         {"--simulate", "1", "--mode", "moves-easy", "--data-dir", "{file}"},
         nullptr,
         1,
         "is not a folder"},
        {"a missing assets folder",
         {"--headless", "--data-dir", "{data}"},
         "/nonexistent/assets",
         1,
         "no game assets in '/nonexistent/assets'"},
        {"an assets folder without the game's files",
         {"--headless", "--data-dir", "{data}"},
         "/",
         1,
         "no game assets in '/'"},
        {"a usable data folder",
         {"--headless", "--frames", "2", "--data-dir", "{data}"},
         nullptr,
         0,
         "ran 2 frames headless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Places places;
        ASSERT_TRUE(platform::WriteFileAtomic(places.file, "kept"));
        std::filesystem::create_directory(places.locked);
        std::filesystem::permissions(places.locked, std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
        if (std::string(c.name) == "a data folder that cannot be written" && ::geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.name << ": permissions do not bind root\n";
            continue;
        }
        test::ScopedEnvironment environment;
        if (c.assetsDir != nullptr) {
            environment.Set("ZENTAROW_ASSETS_DIR", c.assetsDir);
        }
        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            args.push_back(expand(arg, places));
        }
        const test::GameRun run = RunGame(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.exitCode == 0) {
            EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
            continue;
        }
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "a game started";
        EXPECT_EQ(platform::ReadFileBytes(places.file), "kept");
        if (c.assetsDir != nullptr) {
            EXPECT_FALSE(std::filesystem::exists(places.data)) << "the data folder was made";
        }
        std::filesystem::permissions(places.locked, std::filesystem::perms::owner_all);
    }
}

// A simulation keeps to a folder of its own: with none given, the usual data folder (here
// under a fresh home) is not even created.
TEST(CommandLineRun, ASimulationCreatesNoDataFolderButItsOwn) {
    test::TemporaryDataFolder home;
    test::ScopedEnvironment environment;
    environment.Set("HOME", home.Path().c_str());
    environment.Set("XDG_DATA_HOME", nullptr);
    environment.Set("ZENTAROW_DATA_DIR", nullptr);
    const test::GameRun run = RunGame({"--simulate", "1", "--mode", "moves-easy", "--seed", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

std::optional<GameData> savedGame(const std::string& folder) {
    std::optional<GameData> record;
    FileAESCrypter::DecryptJsonFromFile(record, folder + "/game.dat", SaveFileKey());
    return record;
}

// --mode is the player's choice: it wins over a saved game of another way of playing, which
// is given up (and said so); a saved game of the same way resumes (and that is said too).
TEST(CommandLineRun, ModeWinsOverASavedGameOfAnotherWayAndSaysSo) {
    test::TemporaryDataFolder data;
    // A game in progress, saved when the run ended.
    ASSERT_EQ(RunGame({"--headless", "--auto", "--mode", "moves-easy", "--seed", "1", "--frames",
                       "120", "--data-dir", data.Path()})
                  .exitCode,
              0);
    ASSERT_TRUE(savedGame(data.Path()));
    const struct {
        const char* mode;
        const char* line;
        std::int32_t savedModeAfter;
    } cases[] = {
        {"moves-easy", "Zentarow: resuming the saved moves-easy game (score ", 0},
        {"time", "Zentarow: --mode time starts a new game; the saved moves-easy game (score ", 1},
        {"time", "Zentarow: resuming the saved time game (score 0, level 1).", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const test::GameRun run =
            RunGame({"--headless", "--mode", c.mode, "--frames", "3", "--data-dir", data.Path()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
        const std::optional<GameData> after = savedGame(data.Path());
        ASSERT_TRUE(after);
        EXPECT_EQ(after->PlayMode, c.savedModeAfter);
    }
}

} // namespace
} // namespace zt
