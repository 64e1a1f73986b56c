// zentarow-server: the games server. Reads its command line, opens and migrates the database,
// binds the /v1 routes (and the browser edition's files) and serves until SIGINT or SIGTERM.

#include "platform/SystemTime.h"
#include "server/api/AnalyticsRoutes.h"
#include "server/api/ApiContext.h"
#include "server/api/ApiRoutes.h"
#include "server/api/DesignersRoutes.h"
#include "server/api/PlayLogRoutes.h"
#include "server/api/ServerOptions.h"
#include "server/api/ServerSecret.h"
#include "server/http/HttpServer.h"
#include "server/http/Router.h"
#include "server/http/StaticFiles.h"
#include "server/store/Store.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace zt::server;

int fail(const std::string& line) {
    std::fprintf(stderr, "zentarow-server: %s\n", line.c_str());
    return 1;
}

// The factory of the location's connections, with the schema brought up to date; none (after
// one line on stderr) when the database cannot be reached or migrated.
std::unique_ptr<StoreFactory> openDatabase(const std::string& location) {
    const std::string shown = LocationForLog(location);
    StoreResult<std::unique_ptr<StoreFactory>> made = MakeStoreFactory(location);
    if (auto* error = std::get_if<StoreError>(&made)) {
        fail("the database " + shown + " cannot be used: " + error->message);
        return nullptr;
    }
    std::unique_ptr<StoreFactory> factory = std::move(std::get<0>(made));
    StoreResult<std::unique_ptr<Store>> opened = factory->Open();
    if (auto* error = std::get_if<StoreError>(&opened)) {
        fail("the database " + shown + " does not answer: " + error->message);
        return nullptr;
    }
    StoreResult<std::int32_t> migrated = std::get<0>(opened)->Migrate();
    if (auto* error = std::get_if<StoreError>(&migrated)) {
        fail("the database " + shown + " could not be brought up to date: " + error->message);
        return nullptr;
    }
    return factory;
}

int serve(const ServerOptions& options) {
    const std::string dataFolder = ServerDataFolder(options.dataDir);
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        return fail("the data folder " + dataFolder + " cannot be made: " + error.message());
    }
    std::variant<std::string, SecretError> secret = LoadServerSecret(dataFolder);
    if (auto* problem = std::get_if<SecretError>(&secret)) {
        return fail("no server secret: " + problem->message);
    }
    const std::string location = DatabaseLocation(options, dataFolder);
    std::unique_ptr<StoreFactory> factory = openDatabase(location);
    if (!factory) {
        return 1;
    }
    HttpServerOptions http;
    http.listenAddress = options.listen;
    http.port = options.port;
    http.networkThreads = options.threads.value_or(http.networkThreads);
    http.workerThreads = options.workers.value_or(http.workerThreads);

    ApiSettings settings;
    settings.databaseKind = location.rfind("postgres", 0) == 0 ? "postgresql" : "sqlite";
    settings.designersKey = DesignersKey();
    settings.serverSecret = std::move(std::get<std::string>(secret));
    ApiContext context(*factory, http.workerThreads, &zt::platform::SystemTime::Now, settings);
    Router router;
    AddApiRoutes(router, context);
    AddAnalyticsRoutes(router, context);
    AddPlayLogRoutes(router, context);
    AddDesignersRoutes(router, context);
    if (options.webRoot) {
        router.SetFallback(StaticFilesHandler(*options.webRoot));
    }

    HttpServer server(http, std::move(router));
    if (!server.Start()) {
        return fail("cannot listen on " + options.listen + " port " + std::to_string(options.port));
    }
    const bool bracketed = options.listen.find(':') != std::string::npos;
    std::printf("zentarow-server listening on http://%s%s%s:%u\n", bracketed ? "[" : "",
                options.listen.c_str(), bracketed ? "]" : "", unsigned{server.Port()});
    std::fflush(stdout);
    return server.Run() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ServerParseResult parsed = ParseServerOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zentarow-server: %s\nTry 'zentarow-server --help'.\n",
                     parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(ServerUsageText().c_str(), stdout);
        return 0;
    }
    return serve(parsed.options);
}
