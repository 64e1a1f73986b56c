// The games server under load: the real zentarow-server, started as a child process on a free
// loopback port, against a private PostgreSQL cluster (durable, as a deployment runs it, and
// once more with fsync off to show what the disk costs) and against SQLite, driven by simulated
// players over many keep-alive connections (tools/load).
//
// Each figure is one run of a few seconds (Iterations(1), the run's own time): requests a
// second, the latency percentiles and the failures as counters. The targets, for PostgreSQL:
// score posts >= 5 000/s, board reads >= 20 000/s, p99 of each < 25 ms, and board reads while
// 10 000 idle connections are held open just as fast, with every idle one still open. SQLite's
// figures are for comparison only. The machine is shared: read a figure with the load average.

#include "load/LoadRun.h"
#include "load/PlayerScenario.h"
#include "load/ServerProcess.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace zt::load {
namespace {

const std::string kBuild = ZT_BENCH_BINARY_DIR;
constexpr std::int32_t kPlayers = 300;
constexpr std::int32_t kConnections = 64;
constexpr std::int32_t kLoadThreads = 4;
constexpr std::int32_t kIdleConnections = 10'000;
// The server's threads: four network threads carry the sockets, the workers wait on the
// database (each with its own connection). The players all send from this machine, far past
// a player's submission limits: there are none.
const std::vector<std::string> kServerThreads = {"--threads",
                                                 "4",
                                                 "--workers",
                                                 "48",
                                                 "--submissions-per-account",
                                                 "0",
                                                 "--submissions-per-address",
                                                 "0"};
constexpr std::chrono::seconds kRunTime{4};

enum class Database { PostgresDurable, PostgresNoFsync, Sqlite };

// One server with its database and its players, started on the first figure that needs it and
// kept for the others of the same database.
struct Deployment {
    std::unique_ptr<PgCluster> cluster;
    std::unique_ptr<ServerProcess> server;
    Players players;
    std::string error;
};

std::unique_ptr<Deployment> Deploy(Database database) {
    auto deployment = std::make_unique<Deployment>();
    std::vector<std::string> environment;
    std::vector<std::string> args = kServerThreads;
    const std::string name = database == Database::Sqlite            ? "sqlite"
                             : database == Database::PostgresDurable ? "postgres-durable"
                                                                     : "postgres-nofsync";
    const std::string folder = kBuild + "/server-bench-" + name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    if (database == Database::Sqlite) {
        args.insert(args.end(), {"--data-dir", folder});
    } else {
        deployment->cluster =
            std::make_unique<PgCluster>(ZT_PG_CLUSTER_SCRIPT, kBuild + "/postgres-bench-" + name);
        if (!deployment->cluster->Run("start",
                                      database == Database::PostgresDurable ? "--durable" : "")) {
            deployment->error = "the PostgreSQL cluster did not start";
            return deployment;
        }
        environment.push_back("ZENTAROW_DATABASE=" + deployment->cluster->Uri());
        args.insert(args.end(), {"--data-dir", folder});
    }
    deployment->server = std::make_unique<ServerProcess>(ZT_SERVER_BINARY, args, environment,
                                                         folder + "/server.log");
    if (deployment->server->Port() == 0) {
        deployment->error = deployment->server->Error();
        return deployment;
    }
    deployment->players =
        MakePlayers("127.0.0.1", deployment->server->Port(), kPlayers, deployment->error);
    if (static_cast<std::int32_t>(deployment->players.tokens.size()) < kPlayers) {
        return deployment;
    }
    // A few games each, so that every board the readers ask for has rows and ranks to count.
    LoadOptions seed;
    seed.port = deployment->server->Port();
    seed.connections = kConnections;
    seed.threads = kLoadThreads;
    seed.duration = std::chrono::seconds(30);
    seed.maxRequests = kPlayers * 10;
    seed.makeRequest = PostScores(deployment->players, 7);
    const LoadResult seeded = RunLoad(seed);
    if (seeded.failures > 0) {
        deployment->error = "seeding the boards: " + seeded.firstFailure;
    }
    return deployment;
}

Deployment& DeploymentOf(Database database) {
    static std::map<Database, std::unique_ptr<Deployment>> deployments;
    std::unique_ptr<Deployment>& deployment = deployments[database];
    if (!deployment) {
        deployment = Deploy(database);
    }
    return *deployment;
}

enum class Scenario { ScorePosts, BoardReads };

void Measure(benchmark::State& state, Database database, Scenario scenario,
             std::int32_t idleCount) {
    Deployment& deployment = DeploymentOf(database);
    if (!deployment.error.empty()) {
        state.SkipWithError(deployment.error.c_str());
        return;
    }
    const std::uint16_t port = deployment.server->Port();
    for (auto _ : state) {
        IdleConnections idle("127.0.0.1", port, idleCount);
        LoadOptions load;
        load.port = port;
        load.connections = kConnections;
        load.threads = kLoadThreads;
        load.duration = kRunTime;
        load.makeRequest = scenario == Scenario::ScorePosts ? PostScores(deployment.players, 1)
                                                            : ReadBoards(deployment.players, 11);
        const LoadResult result = RunLoad(load);
        state.SetIterationTime(result.seconds);
        state.counters["per_second"] = result.PerSecond();
        state.counters["p50_ms"] = result.p50Ms;
        state.counters["p99_ms"] = result.p99Ms;
        state.counters["max_ms"] = result.maxMs;
        state.counters["failures"] = static_cast<double>(result.failures);
        if (idleCount > 0) {
            state.counters["idle_opened"] = idle.Opened();
            state.counters["idle_still_open"] = idle.Opened() - idle.ClosedByServer();
        }
        if (result.failures > 0) {
            state.SkipWithError(("first failure: " + result.firstFailure).c_str());
        }
    }
}

#define ZT_SERVER_FIGURE(name, ...)                                                                \
    void name(benchmark::State& state) {                                                           \
        Measure(state, __VA_ARGS__);                                                               \
    }                                                                                              \
    BENCHMARK(name)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond)

// Target: >= 5 000 score posts a second, p99 < 25 ms.
ZT_SERVER_FIGURE(BM_PostgresDurable_ScorePosts_Target5000PerSecond, Database::PostgresDurable,
                 Scenario::ScorePosts, 0);
// Target: >= 20 000 board reads a second, p99 < 25 ms.
ZT_SERVER_FIGURE(BM_PostgresDurable_BoardReads_Target20000PerSecond, Database::PostgresDurable,
                 Scenario::BoardReads, 0);
// Target: as many board reads as without the idle connections, and all 10 000 still open.
ZT_SERVER_FIGURE(BM_PostgresDurable_BoardReadsWith10000Idle_Target20000PerSecond,
                 Database::PostgresDurable, Scenario::BoardReads, kIdleConnections);
// For comparison: the same cluster without fsync or synchronous commit.
ZT_SERVER_FIGURE(BM_PostgresNoFsync_ScorePosts, Database::PostgresNoFsync, Scenario::ScorePosts, 0);
ZT_SERVER_FIGURE(BM_PostgresNoFsync_BoardReads, Database::PostgresNoFsync, Scenario::BoardReads, 0);
// For comparison: the embedded default, one SQLite file.
ZT_SERVER_FIGURE(BM_Sqlite_ScorePosts, Database::Sqlite, Scenario::ScorePosts, 0);
ZT_SERVER_FIGURE(BM_Sqlite_BoardReads, Database::Sqlite, Scenario::BoardReads, 0);

} // namespace
} // namespace zt::load

int main(int argc, char** argv) {
    // The idle connections and the busy ones are all this process's descriptors.
    zt::load::RaiseOpenFileLimit();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
