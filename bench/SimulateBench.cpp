// Automatic games played headless through the real game scene.
//
// On one core: each resolved path costs its best-path search, its trace and the 0.5 s refill
// wait in game time, so the figure that matters is resolved paths per second of machine time:
// at least 5 000 in moves-easy.
//
// On every core (--jobs N): the same 192 games (enough that the last long game does not hold the
// figure up) played by N worker processes, in games a second, and the speed-up over one job: at
// least 0.8 x N for N up to the cores of the machine (on a machine that others share, the figure
// drops with their load).

#include "app/Simulate.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

zt::app::SimulationSettings movesEasy(int games, std::uint64_t seed, int jobs) {
    zt::app::SimulationSettings settings;
    settings.games = games;
    settings.mode = zt::app::ModeOption::MovesEasy;
    settings.seed = seed;
    settings.maxSecondsPerGame = 3600.0;
    settings.jobs = jobs;
    return settings;
}

void BM_SimulateMovesEasyPaths(benchmark::State& state) {
    const zt::platform::LogSink previous = zt::platform::SetLogSink([](std::string_view) {});
    std::uint64_t seed = 1;
    std::int64_t paths = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        const zt::app::SimulationReport report = zt::app::Simulate(movesEasy(1, seed++, 1));
        for (const zt::app::SimulatedGame& game : report.games) {
            paths += game.movesUsed;
            ++games;
        }
    }
    zt::platform::SetLogSink(previous);
    state.counters["paths_per_second"] =
        benchmark::Counter(static_cast<double>(paths), benchmark::Counter::kIsRate);
    state.counters["paths_per_game"] =
        benchmark::Counter(games > 0 ? static_cast<double>(paths) / games : 0.0);
}
BENCHMARK(BM_SimulateMovesEasyPaths)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The rate of one job, which the runs with more are measured against (they run after it).
double gamesPerSecondOnOneJob = 0;

void BM_SimulateJobs(benchmark::State& state) {
    const zt::platform::LogSink previous = zt::platform::SetLogSink([](std::string_view) {});
    const auto jobs = static_cast<int>(state.range(0));
    constexpr int GamesEachTime = 192;
    std::int64_t games = 0;
    std::chrono::duration<double> took{0};
    for (auto _ : state) {
        // The same games for every N, so that the figures compare.
        const auto began = std::chrono::steady_clock::now();
        const zt::app::SimulationReport report =
            zt::app::Simulate(movesEasy(GamesEachTime, 1000, jobs));
        took += std::chrono::steady_clock::now() - began;
        if (!report.ok) {
            state.SkipWithError(report.error.c_str());
            break;
        }
        games += static_cast<std::int64_t>(report.games.size());
    }
    zt::platform::SetLogSink(previous);
    const double rate = took.count() > 0 ? static_cast<double>(games) / took.count() : 0.0;
    if (jobs == 1) {
        gamesPerSecondOnOneJob = rate;
    }
    state.counters["games_per_second"] = rate;
    state.counters["speed_up"] = gamesPerSecondOnOneJob > 0 ? rate / gamesPerSecondOnOneJob : 0.0;
    state.counters["speed_up_target"] = 0.8 * jobs;
}
BENCHMARK(BM_SimulateJobs)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
