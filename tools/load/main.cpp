// zt-load: drives a running games server on this machine with simulated players.
//   zt-load --port N [--host 127.0.0.1] [--scenario scores|boards|seed] [--players 200]
//           [--connections 64] [--threads 2] [--seconds 5] [--idle 0] [--wait 0]
// It prints one line of figures and exits 0 when no request failed, 1 otherwise, 2 on bad
// options. The host must be a loopback address: this is a tool for the studio's own machines.
//
// The seed scenario runs no load: it gives a fresh server (make serve's) its first players, with
// names, games of every kind over today, this week and before, and achievements, so the game's
// ranking has other players to show. --wait N first waits up to N seconds for the server to
// answer, so it can be started together with the server.

#include "load/LoadRun.h"
#include "load/PlayerScenario.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

struct Options {
    std::string host = "127.0.0.1";
    long port = 0;
    std::string scenario = "scores";
    long players = 200;
    long connections = 64;
    long threads = 2;
    long seconds = 5;
    long idle = 0;
    long wait = 0;
};

bool ReadNumber(const char* text, long& out) {
    const char* end = text + std::strlen(text);
    const auto [at, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && at == end && out >= 0;
}

bool Parse(int argc, char** argv, Options& options) {
    std::map<std::string, long*> numbers{{"--port", &options.port},
                                         {"--players", &options.players},
                                         {"--connections", &options.connections},
                                         {"--threads", &options.threads},
                                         {"--seconds", &options.seconds},
                                         {"--idle", &options.idle},
                                         {"--wait", &options.wait}};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--host") {
            options.host = argv[i + 1];
        } else if (name == "--scenario") {
            options.scenario = argv[i + 1];
        } else if (auto found = numbers.find(name);
                   found == numbers.end() || !ReadNumber(argv[i + 1], *found->second)) {
            std::fprintf(stderr, "zt-load: %s needs a number, or is no option\n", argv[i]);
            return false;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "zt-load: %s has no value\n", argv[argc - 1]);
        return false;
    }
    const bool loopback = options.host == "127.0.0.1" || options.host == "::1";
    if (!loopback || options.port <= 0 || options.port > 65535 || options.players < 1 ||
        options.connections < 1 || options.threads < 1 ||
        (options.scenario != "scores" && options.scenario != "boards" &&
         options.scenario != "seed")) {
        std::fprintf(stderr, "zt-load: needs --port, a loopback --host, at least one player, "
                             "connection and thread, and --scenario scores, boards or seed\n");
        return false;
    }
    return true;
}

int Seed(const Options& options, std::uint16_t port) {
    const zt::load::Seeded seeded =
        zt::load::SeedPlayers(options.host, port, static_cast<std::int32_t>(options.players),
                              static_cast<std::uint32_t>(std::time(nullptr)), std::time(nullptr));
    std::printf("seed: %d players, %d games, %d achievements\n", seeded.players, seeded.games,
                seeded.achievements);
    if (!seeded.error.empty()) {
        std::fprintf(stderr, "zt-load: %s\n", seeded.error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc < 2 || !Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: zt-load --port N [--scenario scores|boards|seed] "
                             "[--players N] [--connections N] [--threads N] [--seconds N] "
                             "[--idle N] [--wait N]\n");
        return 2;
    }
    const auto port = static_cast<std::uint16_t>(options.port);
    if (options.wait > 0 &&
        !zt::load::WaitForServer(options.host, port, static_cast<std::int32_t>(options.wait))) {
        std::fprintf(stderr, "zt-load: no server answered on port %u\n", unsigned{port});
        return 1;
    }
    if (options.scenario == "seed") {
        return Seed(options, port);
    }
    std::string error;
    const zt::load::Players players = zt::load::MakePlayers(
        options.host, port, static_cast<std::int32_t>(options.players), error);
    if (players.tokens.empty()) {
        std::fprintf(stderr, "zt-load: no account could be made: %s\n", error.c_str());
        return 1;
    }
    zt::load::IdleConnections idle(options.host, port, static_cast<std::int32_t>(options.idle));
    zt::load::LoadOptions load;
    load.host = options.host;
    load.port = port;
    load.connections = static_cast<std::int32_t>(options.connections);
    load.threads = static_cast<std::int32_t>(options.threads);
    load.duration = std::chrono::seconds(options.seconds);
    load.makeRequest = options.scenario == "scores" ? zt::load::PostScores(players, 1)
                                                    : zt::load::ReadBoards(players, 1);
    const zt::load::LoadResult result = zt::load::RunLoad(load);
    std::printf("%s: %lld requests in %.2f s = %.0f/s, ok %lld, failed %lld, p50 %.2f ms, "
                "p99 %.2f ms, max %.2f ms, idle connections %d (closed by the server %d)\n",
                options.scenario.c_str(), static_cast<long long>(result.requests), result.seconds,
                result.PerSecond(), static_cast<long long>(result.ok),
                static_cast<long long>(result.failures), result.p50Ms, result.p99Ms, result.maxMs,
                idle.Opened(), idle.ClosedByServer());
    if (result.failures > 0) {
        std::fprintf(stderr, "zt-load: first failure: %s\n", result.firstFailure.c_str());
        return 1;
    }
    return 0;
}
