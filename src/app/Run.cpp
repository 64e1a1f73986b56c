#include "app/Run.h"

#include "app/AppSignals.h"
#include "app/ChosenLooks.h"
#include "app/GameScene.h"
#include "app/InstalledFolders.h"
#include "app/LibnotifyNotifier.h"
#include "app/OnlineSession.h"
#include "app/ReplaySession.h"
#include "app/SavedGameAtStart.h"
#include "app/Scenes.h"
#include "app/Simulate.h"
#include "app/SkillCalibration.h"
#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/OffscreenDrawer.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlClipboard.h"
#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/Files.h"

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

std::optional<Platform> makePlatform(const Options& options, const engine::HeadlessScript& script,
                                     std::ostream& err) {
    const engine::ScreenSize screen{options.window.width, options.window.height};
    // Refused before anything runs, rather than after a long run that cannot be saved.
    if (options.screenshot && !isImageFileName(*options.screenshot)) {
        err << "zentarow: --screenshot writes .png or .jpg files, not '" << *options.screenshot
            << "'\n";
        return std::nullopt;
    }
    Platform platform;
    if (options.headless) {
        auto headless = std::make_unique<engine::HeadlessBackend>(screen, script);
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
        {GeneratedAssetsDir(), AssetsDir()}, options.headless
                                                 ? engine::sdl::SdlAudioDevice::Output::Silent
                                                 : engine::sdl::SdlAudioDevice::Output::Speakers);
    return platform;
}

// The encoder writes to a path and would follow a link or wait on a FIFO there: it gets a new
// file of its own, which then replaces whatever stood at the screenshot's path.
bool saveScreenshot(Platform& platform, const std::string& path) {
    return platform::ReplaceFileBy(path, [&](const std::string& newFile) {
        if (platform.offscreen) {
            return platform.offscreen->SaveLastFrame(newFile);
        }
        return platform.window &&
               platform.window->WriteImage(platform.window->LastFrame(), newFile);
    });
}

// The game cannot show anything without its templates and texts; a wrong assets folder would
// run a blank game that reports success.
std::optional<std::string> assetsProblem(const std::filesystem::path& folder) {
    std::error_code error;
    for (const char* part : {"templates", "LangJson"}) {
        if (!std::filesystem::is_directory(folder / part, error)) {
            return "no game assets in '" + folder.string() + "' (its " + part +
                   " folder is missing)";
        }
    }
    return std::nullopt;
}

// Says why the assets folder cannot be used, if it cannot.
bool assetsFound(std::ostream& err) {
    const auto problem = assetsProblem(AssetsDir());
    if (!problem) {
        return true;
    }
    const char* set = std::getenv("ZENTAROW_ASSETS_DIR");
    err << "zentarow: " << *problem
        << (set != nullptr && *set != '\0'
                ? "; ZENTAROW_ASSETS_DIR must name the game's assets folder\n"
                : "; set ZENTAROW_ASSETS_DIR to the game's assets folder\n");
    return false;
}

// A second game on one folder would lose saves, so it is refused in one line.
bool holdDataFolder(const std::string& folder, platform::DataFolderLock& lock, std::ostream& err) {
    lock = platform::DataFolderLock::Take(folder);
    if (!lock.Held()) {
        err << "zentarow: the data folder '" << folder << "' " << lock.Problem()
            << "; name another one with --data-dir or ZENTAROW_DATA_DIR\n";
    }
    return lock.Held();
}

// Settles the data folder of the run, held by the lock for as long as the run plays in it, and
// the records the command line chose in it; false, with the reason in err, when the folder
// cannot hold them.
bool prepareDataFolder(const Options& requested, platform::DataFolderLock& lock, std::ostream& out,
                       std::ostream& err) {
    // Without --data-dir the folder stays as resolved from the environment (or as set already).
    const std::optional<std::string> current = platform::CurrentDataFolder();
    const std::string folder =
        requested.dataDir || !current ? platform::ResolveDataFolder(requested.dataDir) : *current;
    // Refused before anything runs: a game that cannot be saved would be lost at the first
    // interruption, with only a log line to say so.
    if (const auto problem = platform::DataFolderProblem(folder)) {
        err << "zentarow: the data folder '" << folder << "' " << *problem
            << "; name a usable one with --data-dir or ZENTAROW_DATA_DIR\n";
        return false;
    }
    // A replay plays in a folder of its own and leaves this one to whatever game plays in it.
    if (!requested.replay && !holdDataFolder(folder, lock, err)) {
        return false;
    }
    platform::SetDataFolder(folder);
    if (!StoreChosenLooks(requested)) {
        err << "zentarow: --theme/--language: the settings could not be written in "
            << platform::DataFolder() << "\n";
        return false;
    }
    // A replay plays the recorded records, not this folder's saved game.
    if (!requested.replay) {
        if (const std::string line = SettleSavedGameAtStart(requested); !line.empty()) {
            out << line << "\n";
        }
    }
    return true;
}

// The frames to run, or none for as long as the game goes on.
std::optional<std::int64_t> framesToRun(const Options& options) {
    std::optional<std::int64_t> frames;
    if (options.frames) {
        frames = *options.frames;
    }
    // Nothing quits a headless run by itself, so without --frames it runs one frame; a headless
    // game in automatic play runs until it is told to quit (SIGTERM).
    if (!frames && options.headless && !options.autoPlay) {
        frames = 1;
    }
    return frames;
}

// A notice that falls due while the window waits in the background is the desktop's to show;
// without a notification service it waits for the game instead. Headless runs have no desktop.
class DesktopNotices {
public:
    explicit DesktopNotices(const Options& options) {
        if (!options.headless) {
            notifier_ = LibnotifyNotifier::Open();
            SetDesktopNotifier(notifier_.get());
        }
    }
    ~DesktopNotices() { SetDesktopNotifier(nullptr); }
    DesktopNotices(const DesktopNotices&) = delete;
    DesktopNotices& operator=(const DesktopNotices&) = delete;

private:
    std::unique_ptr<LibnotifyNotifier> notifier_;
};

// Plays the game on the platform until it quits or its frames have run, then says so and
// writes the screenshot and the replay's verdict. Returns the exit code.
int playGame(const Options& options, Platform& platform, ReplaySession* session, std::ostream& out,
             std::ostream& err) {
    engine::World world(AssetsDir());
    ChooseWayOfPlaying(options);
    RegisterScenes(world, options.mode.has_value() || options.autoPlay);
    // Installed before the start-up scene signs in; it goes after the world has ended, so the
    // records the end of the run writes are owed to the server too.
    std::unique_ptr<OnlineSession> online = OnlineSession::Begin(options);
    if (!world.LoadScene("SceneControl")) {
        err << "zentarow: the start-up scene cannot be built\n";
        return 1;
    }
    if (online) {
        online->Attach(world);
    }
    const engine::RunResult result =
        engine::RunFrames(world, *platform.backend, framesToRun(options));
    if (session) {
        session->NoteGame(world);
    }
    world.Shutdown();
    online.reset();
    out << "Zentarow: ran " << result.frames << (result.frames == 1 ? " frame" : " frames")
        << (options.headless ? " headless" : "") << (result.quit ? ", then quit" : "") << ".\n";
    if (options.screenshot) {
        if (!saveScreenshot(platform, *options.screenshot)) {
            err << "zentarow: --screenshot: could not write " << *options.screenshot
                << " (see the log line above)\n";
            return 1;
        }
        out << "Zentarow: wrote " << *options.screenshot << ".\n";
    }
    if (session) {
        return session->FinishAfterShutdown(out, err);
    }
    return 0;
}

} // namespace

std::filesystem::path AssetsDir() {
    if (const char* fromEnvironment = std::getenv("ZENTAROW_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return InstalledFolder("assets").value_or(ZT_DEFAULT_ASSETS_DIR);
}

std::filesystem::path GeneratedAssetsDir() {
    return InstalledFolder("generated-assets").value_or(ZT_DEFAULT_GENERATED_ASSETS_DIR);
}

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    return Run(options, engine::HeadlessScript{}, out, err);
}

int Run(const Options& requested, const engine::HeadlessScript& script, std::ostream& out,
        std::ostream& err) {
    if (requested.calibrate) {
        return RunCalibration(requested, out, err);
    }
    if (!assetsFound(err)) {
        return 1;
    }
    platform::DataFolderLock lock;
    if (requested.simulate) {
        // Its own temporary folder is nobody else's; a folder it is given is held as a game's.
        if (requested.dataDir && !platform::DataFolderProblem(*requested.dataDir) &&
            !holdDataFolder(*requested.dataDir, lock, err)) {
            return 1;
        }
        return RunSimulation(requested, out, err);
    }
    if (!prepareDataFolder(requested, lock, out, err)) {
        return 1;
    }
    // A replay runs the recorded game in a folder of its own; a recording notes where it starts.
    std::unique_ptr<ReplaySession> session;
    if (requested.record || requested.replay) {
        session = ReplaySession::Begin(requested, out, err);
        if (!session) {
            return 1;
        }
    }
    const Options& options = session ? session->RunOptions() : requested;
    std::optional<Platform> platform = makePlatform(options, script, err);
    if (!platform) {
        return 1;
    }
    // A headless run saves and stops on Ctrl-Z, and saves and quits on SIGTERM (AppSignals.h).
    if (options.headless) {
        platform->backend = std::make_unique<SignalEvents>(std::move(platform->backend));
    }
    if (session) {
        platform->backend = session->Wrap(std::move(platform->backend));
    }
    if (const std::string line = SettleSavedGameAtStart(options); !line.empty()) {
        out << line << "\n";
    }
    const DesktopNotices notices(options);
    return playGame(options, *platform, session.get(), out, err);
}

} // namespace zt::app
