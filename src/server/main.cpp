// zentarow-server: the games server. Reads its command line, opens and migrates the database,
// binds the /v1 routes (and the browser edition's files) and serves until SIGINT or SIGTERM.

#include "platform/SystemTime.h"
#include "server/api/AnalyticsRoutes.h"
#include "server/api/ApiContext.h"
#include "server/api/ApiRoutes.h"
#include "server/api/DesignersRoutes.h"
#include "server/api/NameWords.h"
#include "server/api/PlayLogRoutes.h"
#include "server/api/ServerOptions.h"
#include "server/api/ServerSecret.h"
#include "server/http/HttpServer.h"
#include "server/http/Router.h"
#include "server/http/StaticFiles.h"
#include "server/store/Store.h"
#include "server/verify/Verifier.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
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

std::atomic<bool> stopVerifying{false};

extern "C" void stopOnSignal(int) {
    stopVerifying.store(true);
}

// The game a verifier starts learns nothing of this machine's settings: no games server to
// talk to, its scratch files in the verifier's folder.
std::vector<std::string> gameEnvironment(const std::string& scratch) {
    std::vector<std::string> environment{"PATH=/usr/bin:/bin", "TMPDIR=" + scratch,
                                         "HOME=" + scratch};
    if (const char* assets = std::getenv("ZENTAROW_ASSETS_DIR"); assets != nullptr) {
        environment.push_back(std::string("ZENTAROW_ASSETS_DIR=") + assets);
    }
    return environment;
}

int verify(const ServerOptions& options, const std::string& dataFolder, StoreFactory& factory,
           std::string_view program) {
    StoreResult<std::unique_ptr<Store>> opened = factory.Open();
    if (auto* error = std::get_if<StoreError>(&opened)) {
        return fail("the database does not answer: " + error->message);
    }
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    VerifierSettings settings;
    settings.gameProgram = GameProgram(options, program);
    settings.worker = std::string(host) + ":" + std::to_string(getpid());
    settings.scratchFolder =
        (std::filesystem::path(dataFolder) / ("verifier-" + std::to_string(getpid()))).string();
    std::error_code error;
    std::filesystem::create_directories(settings.scratchFolder, error);
    if (error) {
        return fail("the verifier's folder " + settings.scratchFolder +
                    " cannot be made: " + error.message());
    }
    if (access(settings.gameProgram.c_str(), X_OK) != 0) {
        return fail("the game " + settings.gameProgram + " cannot be run (--game names it)");
    }
    settings.environment = gameEnvironment(settings.scratchFolder);
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    std::printf("zentarow-server verifying as %s with %s\n", settings.worker.c_str(),
                settings.gameProgram.c_str());
    std::fflush(stdout);
    Verifier verifier(*std::get<0>(opened), settings, &zt::platform::SystemTime::Now);
    verifier.Run(stopVerifying);
    std::filesystem::remove_all(settings.scratchFolder, error);
    return 0;
}

int serve(const ServerOptions& options, std::string_view program) {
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
    if (options.verify) {
        return verify(options, dataFolder, *factory, program);
    }
    HttpServerOptions http;
    http.listenAddress = options.listen;
    http.port = options.port;
    http.networkThreads = options.threads.value_or(http.networkThreads);
    http.workerThreads = options.workers.value_or(http.workerThreads);

    ApiSettings settings;
    settings.databaseKind = location.rfind("postgres", 0) == 0 ? "postgresql" : "sqlite";
    settings.designersKey = DesignersKey();
    settings.boardCacheSeconds = 1;
    std::string refusal;
    settings.rankUnverified = RankUnverified(options, refusal);
    if (!refusal.empty()) {
        return fail(refusal);
    }
    settings.serverSecret = std::move(std::get<std::string>(secret));
    settings.submissionRates.perAccountPerMinute =
        options.submissionsPerAccount.value_or(settings.submissionRates.perAccountPerMinute);
    settings.submissionRates.perAddressPerMinute =
        options.submissionsPerAddress.value_or(settings.submissionRates.perAddressPerMinute);
    if (options.nameWords) {
        std::optional<std::vector<std::string>> words = LoadNameWords(*options.nameWords);
        if (!words) {
            return fail("cannot read the name words " + *options.nameWords);
        }
        settings.nameWords = std::move(*words);
    }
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
    return serve(parsed.options, argv[0]);
}
