#include "app/Run.h"

#include "app/AppSignals.h"
#include "app/GameScene.h"
#include "app/Scenes.h"
#include "app/Simulate.h"
#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/OffscreenDrawer.h"
#include "platform/DataFolder.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>

namespace zt::app {
namespace {

bool isImageFileName(const std::string& file) {
    std::string extension = std::filesystem::path(file).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// What a run draws with: a window, or the headless backend with an offscreen image behind
// it when a screenshot is wanted.
struct Output {
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::sdl::OffscreenDrawer> offscreen;
};

std::optional<Output> makeOutput(const Options& options, std::ostream& err) {
    const engine::ScreenSize screen{options.window.width, options.window.height};
    if (!options.headless) {
        // The window backend lives in engine/sdl/ and is attached here once it is built in.
        err << "zentarow: this build has no window yet; run it with --headless\n";
        return std::nullopt;
    }
    Output output;
    auto headless = std::make_unique<engine::HeadlessBackend>(screen);
    if (options.screenshot) {
        if (!isImageFileName(*options.screenshot)) {
            err << "zentarow: --screenshot writes .png or .jpg files, not '" << *options.screenshot
                << "'\n";
            return std::nullopt;
        }
        output.offscreen = engine::sdl::OffscreenDrawer::Create(screen);
        if (!output.offscreen) {
            err << "zentarow: no offscreen image for --screenshot (see the log above)\n";
            return std::nullopt;
        }
        headless->SetDrawer(output.offscreen.get());
    }
    output.backend = std::move(headless);
    return output;
}

} // namespace

std::filesystem::path AssetsDir() {
    if (const char* fromEnvironment = std::getenv("ZENTAROW_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return ZT_DEFAULT_ASSETS_DIR;
}

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.simulate) {
        return RunSimulation(options, out, err);
    }
    // Without --data-dir the folder stays as resolved from the environment (or as set already).
    if (options.dataDir) {
        platform::SetDataFolder(platform::ResolveDataFolder(options.dataDir));
    }
    std::optional<Output> output = makeOutput(options, err);
    if (!output) {
        return 1;
    }
    // A headless run saves and stops on Ctrl-Z, and saves and quits on SIGTERM (AppSignals.h).
    if (options.headless) {
        output->backend = std::make_unique<SignalEvents>(std::move(output->backend));
    }
    engine::World world(AssetsDir());
    ChooseWayOfPlaying(options);
    const SceneSet scenes = RegisterScenes(world);
    if (!world.LoadScene("SceneControl")) {
        err << "zentarow: the start-up scene cannot be built\n";
        return 1;
    }
    std::optional<std::int64_t> frames;
    if (options.frames) {
        frames = *options.frames;
    }
    if (!scenes.gameScenes) {
        out << "Zentarow: the game scenes are not built yet; running an empty start-up scene.\n";
    }
    // Nothing quits a headless game by itself, so without --frames it runs one frame; a
    // headless game in automatic play runs until it is told to quit (SIGTERM).
    if (!frames && ((options.headless && !options.autoPlay) || !scenes.gameScenes)) {
        frames = 1;
    }
    const engine::RunResult result = engine::RunFrames(world, *output->backend, frames);
    out << "Zentarow: ran " << result.frames << (result.frames == 1 ? " frame" : " frames")
        << (options.headless ? " headless" : "") << (result.quit ? ", then quit" : "") << ".\n";
    int code = 0;
    if (output->offscreen) {
        // The last frame as drawn, before the scene is torn down.
        if (output->offscreen->SaveLastFrame(*options.screenshot)) {
            out << "Zentarow: wrote " << *options.screenshot << ".\n";
        } else {
            err << "zentarow: could not write " << *options.screenshot << "\n";
            code = 1;
        }
    }
    world.Shutdown();
    return code;
}

} // namespace zt::app
