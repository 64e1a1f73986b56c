// The CPU a frame of the real game costs in a window: the game scene in a 450 x 800 window
// through the window backend, drawn by SDL's OpenGL renderer. Run it under Xvfb with software
// OpenGL (LIBGL_ALWAYS_SOFTWARE=1), as on a machine without a GPU: without a display it skips.
// The CPU time is the whole process's, the rasteriser's threads included.
//
// Targets: an idle board at most 5 ms of CPU a frame; the time mode's count-down, with the
// camera's blur on, at most 10 ms.

#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/Run.h"
#include "app/Scenes.h"
#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/sdl/SdlBackend.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zt {
namespace {

// A player who has finished every tutorial, in a folder of the benchmark's own.
class BenchmarkPlayer {
public:
    BenchmarkPlayer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder_ = pattern;
        previous_ = platform::DataFolder();
        platform::SetDataFolder(folder_);
        reset();
        ConfigDataController& config = ConfigDataController::Instance();
        const std::int32_t end = ToInt(TutorialStatus::End);
        for (const PlayType type : {PlayType::Easy, PlayType::Hard}) {
            for (const PlayMode mode : {PlayMode::MovesMode, PlayMode::TimeMode}) {
                config.SetTutorialStatus(type, mode, end, end);
            }
        }
        if (!config.SaveData()) {
            throw std::runtime_error("the benchmark's settings could not be saved");
        }
    }
    ~BenchmarkPlayer() {
        if (folder_.empty()) {
            return;
        }
        reset();
        platform::SetDataFolder(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BenchmarkPlayer(const BenchmarkPlayer&) = delete;
    BenchmarkPlayer& operator=(const BenchmarkPlayer&) = delete;
    bool Ready() const { return !folder_.empty(); }

private:
    static void reset() {
        ConfigDataController::ResetInstance();
        GameDataController::ResetInstance();
        ScoreDataController::ResetInstance();
    }
    std::string folder_;
    std::string previous_;
};

// Opens the game in the mode, lets `settle` frames pass, then times one frame per iteration.
// With needsBlur, the iterations stop when the blur goes off (the count-down has ended).
void runWindowFrames(benchmark::State& state, app::ModeOption mode, int settle, bool needsBlur) {
    const platform::LogSink previousSink = platform::SetLogSink([](std::string_view) {});
    if (std::getenv("DISPLAY") == nullptr) {
        platform::SetLogSink(previousSink);
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    BenchmarkPlayer player;
    auto window = engine::sdl::SdlBackend::Open({450, 800}, "Zentarow benchmark");
    if (!player.Ready() || !window) {
        platform::SetLogSink(previousSink);
        state.SkipWithError("no window or no data folder");
        return;
    }
    {
        engine::World world(app::AssetsDir());
        app::Options options;
        options.mode = mode;
        options.seed = 7;
        app::ChooseWayOfPlaying(options);
        app::RegisterScenes(world, true);
        if (!world.LoadScene("SceneControl")) {
            state.SkipWithError("the start-up scene cannot be built");
        } else {
            for (int i = 0; i < settle; ++i) {
                engine::RunOneFrame(world, *window);
            }
            for (auto _ : state) {
                engine::RunOneFrame(world, *window);
                if (needsBlur) {
                    const engine::Camera* camera = engine::Camera::Main(world);
                    if (camera == nullptr || !camera->BlurOn()) {
                        state.SkipWithError("the count-down ended before the measurement did");
                        break;
                    }
                }
            }
        }
        world.Shutdown();
    }
    platform::SetLogSink(previousSink);
}

void BM_WindowFrame_IdleBoard(benchmark::State& state) {
    runWindowFrames(state, app::ModeOption::MovesEasy, 100, false);
}
BENCHMARK(BM_WindowFrame_IdleBoard)
    ->Name("WindowFrame/IdleBoard/target_5ms_cpu")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(100);

void BM_WindowFrame_CountDownBlur(benchmark::State& state) {
    runWindowFrames(state, app::ModeOption::Time, 10, true);
}
BENCHMARK(BM_WindowFrame_CountDownBlur)
    ->Name("WindowFrame/CountDownBlur/target_10ms_cpu")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(40);

} // namespace
} // namespace zt
