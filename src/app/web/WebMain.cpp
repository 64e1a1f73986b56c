// main() of the browser edition. The page (web/index.html) has mounted the IndexedDB-backed data
// folder and loaded the records into it before this runs, and passes its address's query as the
// command line: "?mode=time&seed=3" is "--mode time --seed 3". Options that only a desktop run
// has (a window size, headless frames, screenshots, simulations, a data folder) are refused with
// a line in the console; the rest mean what they mean on the desktop.
//
// The games server is the page's own origin when the server served the page (the page asked its
// /v1/health before the game started and tells what it found), else the build's ZT_SERVER_URL;
// with neither the page keeps everything in the browser as before. An address cannot name
// another server: a link would then hand the player's token to whoever it points at.

#include "app/ChosenLooks.h"
#include "app/CommandLine.h"
#include "app/GameCapture.h"
#include "app/GameScene.h"
#include "app/OnlineSession.h"
#include "app/SavedGameAtStart.h"
#include "app/Scenes.h"
#include "board/Diagnostics.h"
#include "engine/World.h"
#include "engine/web/WebAudioDevice.h"
#include "engine/web/WebBackend.h"
#include "persistence/ConfigDataController.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/FilesChanged.h"
#include "platform/Log.h"
#include "play/SavedGame.h"

#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" void zt_persist_file(const char* path, int removed);

namespace zt::app::web {
// The share panel's ways in the browser (WebShare.cpp): installed once, for the run.
void InstallWebSharePassOn();
} // namespace zt::app::web

// The origin the page found a games server at (web/index.html), or nothing: its length, or 0.
EM_JS(int, zt_page_server, (char* buffer, int capacity), {
    var bytes = new TextEncoder().encode(Module["ztServer"] || "");
    if (bytes.length >= capacity)
        return 0;
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

namespace {

// Where the page mounts the browser's lasting storage, and where the build preloads assets/.
constexpr const char* kDataFolder = "/persist";
constexpr const char* kAssetsFolder = "/assets";

// A first visit keeps its settings from the start: the tutorial's progress is among them, and a
// page may be closed before it is ever hidden.
void keepFirstSettings() {
    zt::ConfigDataController& config = zt::ConfigDataController::Instance();
    if (zt::platform::FileExists(config.FilePath)) {
        return;
    }
    (void)config.LoadData();
    if (!config.SaveData()) {
        zt::platform::Log("web: the first settings could not be stored");
    }
}

bool desktopOnly(const zt::app::Options& options) {
    return options.headless || options.frames || options.screenshot || options.simulate ||
           options.dataDir || options.server;
}

std::optional<std::string> pageServer() {
    char buffer[512];
    const int length = zt_page_server(buffer, sizeof buffer);
    if (length <= 0) {
        return std::nullopt;
    }
    return std::string(buffer, static_cast<size_t>(length));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    zt::app::ParseResult parsed = zt::app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        zt::platform::Log("web: address options ignored: " + parsed.error);
        parsed.options = {};
    } else if (desktopOnly(parsed.options)) {
        zt::platform::Log("web: headless, frames, screenshot, simulate, data-dir and server are "
                          "options of the desktop program only; ignored");
        parsed.options = {};
    }
    zt::SetBoardLogSink([](std::string_view line) { zt::platform::Log(line); });
    zt::platform::SetDataFolder(kDataFolder);
    zt::platform::SetFilesChangedHook([](const std::string& path, bool removed) {
        zt_persist_file(path.c_str(), removed ? 1 : 0);
    });
    zt::platform::RemoveUnfinishedWrites(zt::platform::DataFolder());
    if (!zt::app::StoreChosenLooks(parsed.options)) {
        zt::platform::Log("web: the chosen theme or language could not be stored");
    }
    keepFirstSettings();
    zt::SetSaveAfterEveryMove(true);
    zt::app::web::InstallWebSharePassOn();
    // As on the desktop: a saved game resumes unless the address asks for another way of playing.
    if (const std::string line = zt::app::SettleSavedGameAtStart(parsed.options); !line.empty()) {
        zt::platform::Log(line);
    }

    // The page lives on after main returns: the loop is the browser's, and these with it.
    static zt::engine::web::WebBackend backend;
    static zt::engine::web::WebAudioDevice audio;
    static zt::engine::World world(kAssetsFolder);
    zt::app::ChooseWayOfPlaying(parsed.options);
    zt::app::RegisterScenes(world, parsed.options.mode.has_value() || parsed.options.autoPlay);
    // Installed before the start-up scene signs in, as on the desktop.
    zt::app::Options online = parsed.options;
    online.server = pageServer();
    static std::unique_ptr<zt::app::OnlineSession> session = zt::app::OnlineSession::Begin(online);
    if (!world.LoadScene("SceneControl")) {
        std::fputs("zentarow: the start-up scene cannot be built\n", stderr);
        return 1;
    }
    if (session) {
        session->Attach(world);
    }
    // An online game goes to the server with its replay, as on the desktop.
    static std::optional<zt::app::GameCapture> capture;
    if (session) {
        capture.emplace(backend, world, [](const zt::app::ReplayFile& replay) {
            if (session) {
                session->SendGame(replay);
            }
        });
    }
    zt::engine::web::RunWebFrameLoop(world, backend, capture ? &*capture : nullptr);
    return 0;
}
