// One running game per data folder, on the real program: a second start on the folder of a
// running game is refused in one line and touches nothing there, not even the first game's
// saves in flight; a game that was killed leaves the folder to the next start, which clears
// the unfinished writes it left.

#include "GameProgram.h"
#include "persistence/ConfigDataController.h"
#include "persistence/SaveFileKey.h"
#include "platform/DataFolderLock.h"
#include "platform/Files.h"
#include "support/TemporaryDataFolder.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zt {
namespace {

using namespace std::chrono_literals;

using test::KillOnExit;
using test::RunGame;
using test::SpawnGame;
using test::WaitForGame;

// True once some process holds the folder's lock; tried as the game tries it, without taking
// it for longer than a moment.
bool folderHeld(const std::string& folder) {
    const std::string path = folder + "/" + platform::DataFolderLock::FileName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool waitUntilHeld(const std::string& folder) {
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!folderHeld(folder)) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::vector<std::string> autoPlay(const std::string& mode, const std::string& folder) {
    return {"--headless", "--auto", "--mode", mode, "--data-dir", folder};
}

void expectRefused(const test::GameRun& run) {
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "") << "a game started";
    EXPECT_NE(run.err.find("is in use by another running zentarow"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "more than one line: " << run.err;
}

TEST(OneGamePerFolder, ASecondStartIsRefusedWhileTheFirstPlaysAndStartsOnceItHasEnded) {
    ASSERT_TRUE(std::filesystem::exists(test::GameProgramPath)) << test::GameProgramPath;
    test::TemporaryDataFolder folder;
    const pid_t first = SpawnGame(autoPlay("time", folder.Path()));
    ASSERT_GT(first, 0);
    const KillOnExit guard{first};
    ASSERT_TRUE(waitUntilHeld(folder.Path())) << "the first game never took its folder";

    for (const std::vector<std::string>& second : {
             std::vector<std::string>{"--headless", "--frames", "2", "--data-dir", folder.Path()},
             std::vector<std::string>{"--simulate", "1", "--mode", "moves-easy", "--data-dir",
                                      folder.Path()},
         }) {
        SCOPED_TRACE(second.front());
        expectRefused(RunGame(second));
    }

    ASSERT_EQ(kill(first, SIGTERM), 0);
    const std::optional<int> ended = WaitForGame(first, 0, 20s);
    ASSERT_TRUE(ended && WIFEXITED(*ended)) << "SIGTERM did not end the first game";
    EXPECT_EQ(WEXITSTATUS(*ended), 0);
    const test::GameRun next =
        RunGame({"--headless", "--frames", "2", "--data-dir", folder.Path()});
    EXPECT_EQ(next.exitCode, 0) << next.err;
}

// Started while another game saves again and again, a second start must not cost it a save: it
// once deleted every unfinished write in the folder, the other game's among them.
TEST(OneGamePerFolder, TheFirstGamesSavesInFlightSurviveASecondsStarts) {
    test::TemporaryDataFolder folder;
    {
        // No tutorial: automatic games of the easy moves way then end, and save, every moment.
        ConfigDataController config(folder.Path(), std::string(SaveFileKey()));
        const std::int32_t end = ToInt(TutorialStatus::End);
        config.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, end, end);
        ASSERT_TRUE(config.SaveData());
    }
    test::TemporaryDataFolder output;
    const pid_t first =
        SpawnGame(autoPlay("moves-easy", folder.Path()), output.File("out"), output.File("err"));
    ASSERT_GT(first, 0);
    const KillOnExit guard{first};
    ASSERT_TRUE(waitUntilHeld(folder.Path()));
    // A save of the first game caught between its write and its rename, for as long as this
    // test likes.
    const std::string inFlight = folder.File("score.dat.tmp-InFlit");
    ASSERT_TRUE(platform::WriteFileAtomic(inFlight, "being written"));

    for (int start = 0; start < 40; ++start) {
        const test::GameRun second =
            RunGame({"--headless", "--frames", "1", "--data-dir", folder.Path()});
        ASSERT_EQ(second.exitCode, 1) << second.err;
    }
    EXPECT_TRUE(platform::FileExists(inFlight)) << "a refused start removed a save in flight";

    ASSERT_EQ(kill(first, SIGTERM), 0);
    const std::optional<int> ended = WaitForGame(first, 0, 20s);
    ASSERT_TRUE(ended && WIFEXITED(*ended)) << "SIGTERM did not end the first game";
    EXPECT_EQ(WEXITSTATUS(*ended), 0);
    const std::string log = test::readWhole(output.File("err"));
    EXPECT_EQ(log.find("WriteFile"), std::string::npos) << "the first game lost a save: " << log;
    ConfigDataController config(folder.Path(), std::string(SaveFileKey()));
    ASSERT_TRUE(config.LoadData());
    EXPECT_GT(config.AllCountPlay(), 0) << "the first game never saved; the test proved nothing";
}

TEST(OneGamePerFolder, AKilledGameLeavesTheFolderToTheNextWhichClearsWhatTheKillCutShort) {
    test::TemporaryDataFolder folder;
    const pid_t killed = SpawnGame(autoPlay("time", folder.Path()));
    ASSERT_GT(killed, 0);
    const KillOnExit guard{killed};
    ASSERT_TRUE(waitUntilHeld(folder.Path()));
    const std::string cutShort = folder.File("game.dat.tmp-Killed");
    ASSERT_TRUE(platform::WriteFileAtomic(cutShort, "half a sa"));
    test::KillAndReap(killed);

    const test::GameRun next =
        RunGame({"--headless", "--frames", "2", "--data-dir", folder.Path()});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_FALSE(platform::FileExists(cutShort)) << "the killed game's unfinished write stayed";
}

} // namespace
} // namespace zt
