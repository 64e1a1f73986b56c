// A full disk never costs the last good copy of a game: a game resumed on a disk with no room
// left plays on, its save at the end fails, and the file it was resumed from is still there,
// whole and resumable. The disk is a small tmpfs mounted in a private mount namespace of its
// own (`unshare -m`, or `unshare -rm` as another user), so nothing of the machine is touched;
// where the machine allows neither, the test is skipped with a message.

#include "GameProgram.h"
#include "persistence/GameDataController.h"
#include "persistence/SaveFileKey.h"
#include "platform/Files.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zt {
namespace {

// Runs a shell script in a private mount namespace; its exit code, or -1.
int inMountNamespace(const std::vector<std::string>& unshare, const std::string& script,
                     const std::string& outFile) {
    std::vector<char*> argv;
    for (const std::string& arg : unshare) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    const std::string sh = "sh";
    const std::string dashC = "-c";
    argv.push_back(const_cast<char*>(sh.c_str()));
    argv.push_back(const_cast<char*>(dashC.c_str()));
    argv.push_back(const_cast<char*>(script.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return -1;
    }
    const test::KillOnExit guard{pid};
    const std::optional<int> status = test::WaitForGame(pid, 0, std::chrono::seconds(90));
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

// The way of entering a private mount namespace that works here, or nothing.
std::optional<std::vector<std::string>> mountNamespace(const std::string& scratch) {
    for (const std::vector<std::string>& unshare :
         {std::vector<std::string>{"unshare", "-m"}, std::vector<std::string>{"unshare", "-rm"}}) {
        const std::string probe = scratch + "/probe-mount";
        std::filesystem::create_directory(probe);
        if (inMountNamespace(unshare, "mount -t tmpfs -o size=64k tmpfs '" + probe + "'",
                             scratch + "/probe.txt") == 0) {
            return unshare;
        }
    }
    return std::nullopt;
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

TEST(FullDisk, AResumedGameKeepsItsLastGoodCopyWhenItsSaveFails) {
    test::TemporaryDataFolder scratch;
    const auto unshare = mountNamespace(scratch.Path());
    if (!unshare) {
        GTEST_SKIP() << "no private mount namespace on this machine (unshare -m and unshare -rm "
                        "both refused); the full-disk case needs one";
    }
    const std::string disk = scratch.File("disk");
    const std::string out = scratch.File("out");
    std::filesystem::create_directory(disk);
    std::filesystem::create_directory(out);
    const std::string game = quoted(test::GameProgramPath);
    // The disk exists only inside the namespace: what the test reads is copied out of it.
    const std::string script =
        "set -u\n"
        "mount -t tmpfs -o size=256k tmpfs " +
        quoted(disk) + " || exit 90\n" + game +
        " --headless --auto --mode moves-easy --seed 1 --frames 150 --data-dir " + quoted(disk) +
        " > /dev/null 2>&1 || exit 91\n"
        "cp " +
        quoted(disk + "/game.dat") + " " + quoted(out + "/before.dat") +
        " || exit 92\n"
        "dd if=/dev/zero of=" +
        quoted(disk + "/filler") + " bs=1k 2> /dev/null\n" + game +
        " --headless --frames 60 --data-dir " + quoted(disk) + " > " + quoted(out + "/run.txt") +
        " 2>&1 || exit 93\n"
        "cp " +
        quoted(disk + "/game.dat") + " " + quoted(out + "/game.dat") + " || exit 94\n";
    ASSERT_EQ(inMountNamespace(*unshare, script, scratch.File("script.txt")), 0)
        << *platform::ReadFileBytes(scratch.File("script.txt"));

    const std::string run = *platform::ReadFileBytes(out + "/run.txt");
    EXPECT_NE(run.find("Zentarow: resuming the saved moves-easy game"), std::string::npos) << run;
    EXPECT_NE(run.find("No space left on device"), std::string::npos)
        << "the save at the end did not meet the full disk:\n"
        << run;
    // The file the game was resumed from is there still, unchanged, and resumable.
    EXPECT_EQ(platform::ReadFileBytes(out + "/game.dat"),
              platform::ReadFileBytes(out + "/before.dat"));
    GameDataController games(out, std::string(SaveFileKey()));
    EXPECT_TRUE(games.LoadData());
    EXPECT_EQ(games.Data.SceneId, 1);
}

// A folder that cannot be written at all is refused before a game starts (as root, where
// permissions do not bind, only a read-only mount shows it).
TEST(FullDisk, AReadOnlyDataFolderIsRefusedBeforeAnyGame) {
    test::TemporaryDataFolder scratch;
    const auto unshare = mountNamespace(scratch.Path());
    if (!unshare) {
        GTEST_SKIP() << "no private mount namespace on this machine (unshare -m and unshare -rm "
                        "both refused); the read-only case needs one";
    }
    const std::string disk = scratch.File("disk");
    std::filesystem::create_directory(disk);
    const std::string script = "mount -t tmpfs -o size=64k,ro tmpfs " + quoted(disk) +
                               " || exit 90\n" + quoted(test::GameProgramPath) +
                               " --headless --frames 2 --data-dir " + quoted(disk) +
                               "\necho \"exit $?\"\n";
    ASSERT_EQ(inMountNamespace(*unshare, script, scratch.File("run.txt")), 0);
    const std::string run = *platform::ReadFileBytes(scratch.File("run.txt"));
    EXPECT_NE(run.find("cannot be written"), std::string::npos) << run;
    EXPECT_NE(run.find("exit 1"), std::string::npos) << run;
    EXPECT_EQ(run.find("ran 2 frames"), std::string::npos) << run;
}

} // namespace
} // namespace zt
