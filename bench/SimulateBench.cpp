// Automatic moves-easy games played headless through the real game scene. Each resolved path
// costs its best-path search, its trace and the 0.5 s refill wait in game time, so the figure
// that matters is resolved paths per second of machine time: at least 300 on one core. The
// theme's template look-ups, several per path, are answered from the run's memory, not the
// file system (TemplateLibrary::Exists).

#include "app/Simulate.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SimulateMovesEasyPaths(benchmark::State& state) {
    const zt::platform::LogSink previous = zt::platform::SetLogSink([](std::string_view) {});
    std::uint64_t seed = 1;
    std::int64_t paths = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        zt::app::SimulationSettings settings;
        settings.games = 1;
        settings.mode = zt::app::ModeOption::MovesEasy;
        settings.seed = seed++;
        settings.maxSecondsPerGame = 3600.0;
        const zt::app::SimulationReport report = zt::app::Simulate(settings);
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

} // namespace
