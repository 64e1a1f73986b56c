#include "app/OnlineSession.h"

#include "engine/World.h"
#include "persistence/SaveFileKey.h"
#include "platform/Base64.h"
#include "platform/DataFolder.h"
#include "platform/Deflate.h"
#include "platform/Log.h"
#include "screens/LocalGamesService.h"
#include "services/GamesService.h"
#include "services/OnlineAnalytics.h"
#include "services/OnlineGamesService.h"
#include "services/OnlineServicePump.h"

#include <cstdlib>

#ifndef ZT_SERVER_URL
#define ZT_SERVER_URL ""
#endif

namespace zt::app {

struct OnlineSession::Parts {
    LocalGamesService local;
    std::unique_ptr<OnlineGamesService> service;
    std::unique_ptr<OnlineAnalytics> analytics;
};

std::optional<std::string> ServerAddress(const Options& options) {
    if (options.server) {
        return options.server;
    }
    if (const char* set = std::getenv("ZENTAROW_SERVER"); set != nullptr && *set != '\0') {
        return std::string(set);
    }
    if (const std::string built = ZT_SERVER_URL; !built.empty()) {
        return built;
    }
    return std::nullopt;
}

std::unique_ptr<OnlineSession> OnlineSession::Begin(const Options& options) {
    const std::optional<std::string> address = ServerAddress(options);
    if (!address || options.replay || options.simulate) {
        return nullptr;
    }
    auto parts = std::make_unique<Parts>();
    OnlineServiceSetup setup;
    setup.serverUrl = *address;
    setup.folder = platform::DataFolder();
    setup.key = std::string(SaveFileKey());
    setup.local = &parts->local;
    parts->service = std::make_unique<OnlineGamesService>(std::move(setup));
    parts->analytics = std::make_unique<OnlineAnalytics>(*parts->service, platform::DataFolder());
    SetGamesService(parts->service.get());
    SetOnlineGames(parts->service.get());
    SetAnalyticsService(parts->analytics.get());
    platform::Log("OnlineGames: a client of the games server at " + *address);
    return std::unique_ptr<OnlineSession>(new OnlineSession(std::move(parts)));
}

OnlineSession::OnlineSession(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

OnlineSession::~OnlineSession() {
    SetAnalyticsService(nullptr);
    SetOnlineGames(nullptr);
    SetGamesService(nullptr);
}

void OnlineSession::SendGame(const ReplayFile& replay) {
    const platform::Json& game = replay.end.game;
    FinishedGame finished;
    finished.seed = replay.seed;
    if (replay.startRecords.contains("game.dat") || !game.is_object() ||
        !platform::ReadValue(game.value("playTypeMode", platform::Json()), finished.playTypeMode) ||
        !platform::ReadValue(game.value("score", platform::Json()), finished.score) ||
        !platform::ReadValue(game.value("level", platform::Json()), finished.level)) {
        return;
    }
    const std::string stream = platform::Deflate(ReplayFileText(replay));
    if (stream.empty()) {
        platform::Log(
            "OnlineGames: the game's replay could not be compressed; its score goes alone");
        return;
    }
    finished.replay = platform::Base64(stream);
    parts_->service->SubmitGame(std::move(finished));
}

void OnlineSession::Attach(engine::World& world) {
    engine::SceneObject& object = world.CreateObject("OnlineGames");
    object.AddComponent<OnlineServicePump>(*parts_->service);
    world.DontDestroyOnLoad(object);
}

} // namespace zt::app
