// The whole program started and ended, as every test that runs it and every player pays: wall
// time from the start of the process to its exit, set-up and shut-down included.
//
// Targets: `--headless --frames 1` within 25 ms; a window's first frame (the same in a
// 450 x 800 window, which opens, draws one frame and closes) within 250 ms. The window figure
// needs a display (run under Xvfb with software OpenGL); without one it skips.

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Runs the game with the arguments, its output thrown away; false when it cannot start or
// does not end well.
bool runGame(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = ZT_GAME_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A data folder of the benchmark's own, removed afterwards.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~Folder() {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void timeRuns(benchmark::State& state, const std::vector<std::string>& arguments) {
    Folder folder;
    std::vector<std::string> withFolder = arguments;
    withFolder.insert(withFolder.end(), {"--data-dir", folder.Path()});
    runGame(withFolder); // the first run writes the new player's records
    for (auto _ : state) {
        if (!runGame(withFolder)) {
            state.SkipWithError("the game did not run to its end");
            break;
        }
    }
}

void BM_Startup_HeadlessOneFrame(benchmark::State& state) {
    timeRuns(state, {"--headless", "--frames", "1"});
}
BENCHMARK(BM_Startup_HeadlessOneFrame)
    ->Name("Startup/HeadlessOneFrame/target_25ms_wall")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

void BM_Startup_WindowFirstFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    timeRuns(state, {"--frames", "1", "--window", "450x800"});
}
BENCHMARK(BM_Startup_WindowFirstFrame)
    ->Name("Startup/WindowFirstFrame/target_250ms_wall")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

} // namespace
