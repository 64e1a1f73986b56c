#include "app/Run.h"

#include "app/Scenes.h"
#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"

#include <cstdlib>
#include <memory>
#include <ostream>

namespace zt::app {
namespace {

std::unique_ptr<engine::Backend> makeBackend(const Options& options, std::ostream& err) {
    const engine::ScreenSize screen{options.window.width, options.window.height};
    if (options.headless) {
        return std::make_unique<engine::HeadlessBackend>(screen);
    }
    // The window backend lives in engine/sdl/ and is attached here once it is built in.
    err << "zentarow: this build has no window yet; run it with --headless\n";
    return nullptr;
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
    if (options.screenshot) {
        err << "zentarow: --screenshot needs the offscreen renderer, which this build lacks\n";
        return 1;
    }
    std::unique_ptr<engine::Backend> backend = makeBackend(options, err);
    if (!backend) {
        return 1;
    }
    engine::World world(AssetsDir());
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
        // Nothing in an empty scene ever quits, so without --frames it runs one frame.
        if (!frames) {
            frames = 1;
        }
    }
    const engine::RunResult result = engine::RunFrames(world, *backend, frames);
    world.Shutdown();
    out << "Zentarow: ran " << result.frames << (result.frames == 1 ? " frame" : " frames")
        << (options.headless ? " headless" : "") << (result.quit ? ", then quit" : "") << ".\n";
    return 0;
}

} // namespace zt::app
