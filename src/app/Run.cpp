#include "app/Run.h"

#include "app/AppSignals.h"
#include "app/GameScene.h"
#include "app/Scenes.h"
#include "app/Simulate.h"
#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/OffscreenDrawer.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlClipboard.h"
#include "persistence/ConfigDataController.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/SystemTime.h"
#include "services/NotificationFile.h"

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

// What a run draws on and plays through: a window, or the headless backend with an offscreen
// image when a screenshot is wanted; and the sound output (silent when headless).
struct Platform {
    std::unique_ptr<engine::Backend> backend;
    engine::sdl::SdlBackend* window = nullptr;
    std::unique_ptr<engine::sdl::OffscreenDrawer> offscreen;
    std::unique_ptr<engine::sdl::SdlAudioDevice> audio;
    std::unique_ptr<engine::sdl::SdlClipboard> clipboard;
};

std::optional<Platform> makePlatform(const Options& options, std::ostream& err) {
    const engine::ScreenSize screen{options.window.width, options.window.height};
    // Refused before anything runs, rather than after a long run that cannot be saved.
    if (options.screenshot && !isImageFileName(*options.screenshot)) {
        err << "zentarow: --screenshot writes .png or .jpg files, not '" << *options.screenshot
            << "'\n";
        return std::nullopt;
    }
    Platform platform;
    if (options.headless) {
        auto headless = std::make_unique<engine::HeadlessBackend>(screen);
        if (options.screenshot) {
            platform.offscreen = engine::sdl::OffscreenDrawer::Create(screen);
            if (!platform.offscreen) {
                err << "zentarow: --screenshot: cannot make the offscreen image\n";
                return std::nullopt;
            }
            headless->SetDrawer(platform.offscreen.get());
        }
        platform.backend = std::move(headless);
    } else {
        auto window = engine::sdl::SdlBackend::Open(screen, "Zentarow");
        if (!window) {
            err << "zentarow: cannot open a window (is there a display?); --headless runs "
                   "without one\n";
            return std::nullopt;
        }
        window->KeepLastFrame(options.screenshot.has_value());
        platform.window = window.get();
        platform.clipboard = std::make_unique<engine::sdl::SdlClipboard>();
        platform.backend = std::move(window);
    }
    platform.audio = engine::sdl::SdlAudioDevice::Open(
        {ZT_DEFAULT_GENERATED_ASSETS_DIR, AssetsDir()},
        options.headless ? engine::sdl::SdlAudioDevice::Output::Silent
                         : engine::sdl::SdlAudioDevice::Output::Speakers);
    return platform;
}

bool saveScreenshot(Platform& platform, const std::string& path) {
    if (platform.offscreen) {
        return platform.offscreen->SaveLastFrame(path);
    }
    return platform.window && platform.window->WriteImage(platform.window->LastFrame(), path);
}

// --theme and --language store their choice before anything reads the settings, so the game
// opens in them exactly as after a change on the settings screen.
bool storeChosenLooks(const Options& options, std::ostream& err) {
    if (!options.theme && !options.language) {
        return true;
    }
    ConfigDataController& config = ConfigDataController::Instance();
    config.LoadData();
    if (options.theme) {
        config.SetSkinId(*options.theme);
    }
    if (options.language) {
        config.SetLangId(*options.language);
    }
    if (!config.SaveData()) {
        err << "zentarow: --theme/--language: the settings could not be written in "
            << platform::DataFolder() << "\n";
        return false;
    }
    return true;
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
    // A run that was killed in the middle of a save leaves its unfinished new file behind.
    platform::RemoveUnfinishedWrites(platform::DataFolder());
    if (!storeChosenLooks(options, err)) {
        return 1;
    }
    // The desktop has no notification centre to hand the daily-coins notice to: one that fell
    // due while the game was closed is told now.
    for (const std::string& notice :
         NotificationFile(platform::DataFolder()).DeliverAtStart(platform::SystemTime::Now())) {
        out << "Zentarow: " << notice << "\n";
    }
    std::optional<Platform> platform = makePlatform(options, err);
    if (!platform) {
        return 1;
    }
    // A headless run saves and stops on Ctrl-Z, and saves and quits on SIGTERM (AppSignals.h).
    if (options.headless) {
        platform->backend = std::make_unique<SignalEvents>(std::move(platform->backend));
    }
    engine::World world(AssetsDir());
    ChooseWayOfPlaying(options);
    RegisterScenes(world, options.mode.has_value() || options.autoPlay);
    if (!world.LoadScene("SceneControl")) {
        err << "zentarow: the start-up scene cannot be built\n";
        return 1;
    }
    std::optional<std::int64_t> frames;
    if (options.frames) {
        frames = *options.frames;
    }
    // Nothing quits a headless run by itself, so without --frames it runs one frame; a headless
    // game in automatic play runs until it is told to quit (SIGTERM).
    if (!frames && options.headless && !options.autoPlay) {
        frames = 1;
    }
    const engine::RunResult result = engine::RunFrames(world, *platform->backend, frames);
    world.Shutdown();
    out << "Zentarow: ran " << result.frames << (result.frames == 1 ? " frame" : " frames")
        << (options.headless ? " headless" : "") << (result.quit ? ", then quit" : "") << ".\n";
    if (options.screenshot) {
        if (!saveScreenshot(*platform, *options.screenshot)) {
            err << "zentarow: --screenshot: could not write " << *options.screenshot
                << " (see the log line above)\n";
            return 1;
        }
        out << "Zentarow: wrote " << *options.screenshot << ".\n";
    }
    return 0;
}

} // namespace zt::app
