#pragma once

// The real zentarow program as a child of a test: started directly (no shell) with the test's
// environment, waited for with a limit, and its output kept in files of a temporary folder.

#include "support/TemporaryDataFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace zt::test {

inline const std::string GameProgramPath = std::string(ZT_TEST_BINARY_DIR) + "/bin/zentarow";

// Starts the program with its output going to the given files (or thrown away).
inline pid_t SpawnGame(const std::vector<std::string>& args, const std::string& outFile = "",
                       const std::string& errFile = "") {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(GameProgramPath.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.empty() ? "/dev/null" : outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.empty() ? "/dev/null" : errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
        posix_spawn(&pid, GameProgramPath.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// Waits (up to the limit) for the child to stop or end; the wait status, or nothing.
inline std::optional<int> WaitForGame(pid_t pid, int options, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        const pid_t got = waitpid(pid, &status, options | WNOHANG);
        if (got == pid) {
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

inline void KillAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    WaitForGame(pid, 0, std::chrono::seconds(10));
}

// Kills the game when a failed assertion leaves the test early, so no automatic game is left
// playing (and saving) after the suite.
struct KillOnExit {
    pid_t pid;
    ~KillOnExit() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            KillAndReap(pid);
        }
    }
};

struct GameRun {
    int exitCode = -1; // -1: it did not end by itself in time, or died by a signal
    std::string out;
    std::string err;
};

inline std::string readWhole(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the program to its end (killed after the limit) and keeps what it printed.
inline GameRun RunGame(const std::vector<std::string>& args,
                       std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    TemporaryDataFolder output;
    const pid_t pid = SpawnGame(args, output.File("out"), output.File("err"));
    GameRun run;
    if (pid <= 0) {
        return run;
    }
    const KillOnExit guard{pid};
    const std::optional<int> status = WaitForGame(pid, 0, limit);
    if (status && WIFEXITED(*status)) {
        run.exitCode = WEXITSTATUS(*status);
    }
    run.out = readWhole(output.File("out"));
    run.err = readWhole(output.File("err"));
    return run;
}

} // namespace zt::test
