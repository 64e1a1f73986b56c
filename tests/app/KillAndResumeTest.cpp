// The promise that an interruption never costs a game and never damages a file: the real
// program, playing by itself headless, is sent to the background over and over (each time it
// saves) and killed without warning at random moments, sometimes in the middle of a save. Each
// time the record files must read back whole, and the next start must come up cleanly.

#include "persistence/ConfigData.h"
#include "persistence/FileAESCrypter.h"
#include "persistence/GameData.h"
#include "persistence/SaveFileKey.h"
#include "persistence/ScoreData.h"
#include "support/TemporaryDataFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace zt {
namespace {

using namespace std::chrono_literals;

const std::string Program = std::string(ZT_TEST_BINARY_DIR) + "/bin/zentarow";

// Starts the program directly (no shell), its output thrown away.
pid_t spawnGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(Program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A process group of its own whose parent (this test) sits in another group of the session:
    // such a group is not orphaned, so a SIGTSTP that arrives before the game has installed its
    // handler still stops it instead of being discarded by the kernel, as it would be when the
    // suite itself runs in an orphaned group (a CI job without a terminal).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, Program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// Waits (up to the limit) for the child to stop or end; the wait status, or nothing.
std::optional<int> waitFor(pid_t pid, int options, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        const pid_t got = waitpid(pid, &status, options | WNOHANG);
        if (got == pid) {
            return status;
        }
        std::this_thread::sleep_for(2ms);
    }
    return std::nullopt;
}

void killAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    waitFor(pid, 0, 10s);
}

// Kills the game when a failed assertion leaves the test early, so no automatic game is left
// playing (and saving) after the suite.
struct KillOnExit {
    pid_t pid;
    ~KillOnExit() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            killAndReap(pid);
        }
    }
};

// Every record file present reads back whole under the game's key.
template <class Record> void expectWhole(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        return;
    }
    std::optional<Record> record;
    EXPECT_EQ(FileAESCrypter::DecryptJsonFromFile(record, path, SaveFileKey()),
              FileAESCrypter::Status::Exist)
        << path << " is damaged";
}

void expectRecordsWhole(const std::string& folder) {
    expectWhole<GameData>(folder + "/game.dat");
    expectWhole<ConfigData>(folder + "/config.dat");
    expectWhole<ScoreData>(folder + "/score.dat");
}

bool savedGameInProgress(const std::string& folder) {
    std::optional<GameData> record;
    return FileAESCrypter::DecryptJsonFromFile(record, folder + "/game.dat", SaveFileKey()) ==
               FileAESCrypter::Status::Exist &&
           record->SceneId == 1;
}

TEST(KillAndResume, KilledWhileSavingRepeatedlyItComesBackWithWholeFiles) {
    ASSERT_TRUE(std::filesystem::exists(Program)) << Program;
    test::TemporaryDataFolder folder;
    const std::vector<std::string> autoPlay = {"--headless", "--auto",     "--mode",
                                               "moves-easy", "--data-dir", folder.Path()};
    std::mt19937 random(20261222);
    int savesSeen = 0;
    for (int round = 0; round < 6; ++round) {
        const pid_t pid = spawnGame(autoPlay);
        ASSERT_GT(pid, 0);
        const KillOnExit guard{pid};
        const int cycles = 3 + static_cast<int>(random() % 5);
        for (int cycle = 0; cycle < cycles; ++cycle) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 120));
            ASSERT_EQ(kill(pid, SIGTSTP), 0);
            if (cycle == cycles - 1) {
                // No waiting for the stop: the kill lands while the game may be saving.
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
                break;
            }
            const std::optional<int> stopped = waitFor(pid, WUNTRACED, 20s);
            ASSERT_TRUE(stopped && WIFSTOPPED(*stopped)) << "the game did not stop on SIGTSTP";
            // Stopped only after the save: what is on disk now is a game in progress.
            if (savedGameInProgress(folder.Path())) {
                ++savesSeen;
            }
            expectRecordsWhole(folder.Path());
            ASSERT_EQ(kill(pid, SIGCONT), 0);
        }
        killAndReap(pid);
        expectRecordsWhole(folder.Path());
    }
    EXPECT_GT(savesSeen, 0) << "the game never saved; the test proved nothing";

    // The next start takes the saved game (or a fresh one) and runs cleanly to its frame limit.
    const pid_t next = spawnGame(
        {"--headless", "--frames", "150", "--mode", "moves-easy", "--data-dir", folder.Path()});
    ASSERT_GT(next, 0);
    const KillOnExit nextGuard{next};
    const std::optional<int> ended = waitFor(next, 0, 60s);
    ASSERT_TRUE(ended.has_value()) << "the restarted game hung";
    ASSERT_TRUE(WIFEXITED(*ended))
        << "the restarted game died by signal " << (WIFSIGNALED(*ended) ? WTERMSIG(*ended) : 0);
    EXPECT_EQ(WEXITSTATUS(*ended), 0);
    expectRecordsWhole(folder.Path());
    // Saves cut short by a kill leave their unfinished new files; the next start removes them.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path() << " was left behind";
    }
}

TEST(KillAndResume, TerminationSavesTheGameAndQuitsCleanly) {
    ASSERT_TRUE(std::filesystem::exists(Program)) << Program;
    test::TemporaryDataFolder folder;
    const pid_t pid =
        spawnGame({"--headless", "--auto", "--mode", "moves-hard", "--data-dir", folder.Path()});
    ASSERT_GT(pid, 0);
    const KillOnExit guard{pid};
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const std::optional<int> ended = waitFor(pid, 0, 20s);
    ASSERT_TRUE(ended && WIFEXITED(*ended)) << "SIGTERM did not end the game cleanly";
    EXPECT_EQ(WEXITSTATUS(*ended), 0);
    std::optional<GameData> record;
    ASSERT_EQ(FileAESCrypter::DecryptJsonFromFile(record, folder.File("game.dat"), SaveFileKey()),
              FileAESCrypter::Status::Exist);
    EXPECT_EQ(record->SceneId, 1);
    EXPECT_EQ(record->PlayType, 1); // hard
    EXPECT_EQ(record->AutoPlay, 1);
}

} // namespace
} // namespace zt
