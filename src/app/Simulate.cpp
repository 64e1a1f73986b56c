#include "app/Simulate.h"

#include "app/AppSignals.h"
#include "app/BalanceReport.h"
#include "app/ProgressBar.h"
#include "app/SimulationWorkers.h"
#include "app/Simulator.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>
#include <tuple>

namespace zt::app {
namespace {

// A long simulation repeats the same few log lines thousands of times: each distinct line is
// shown once, and the repeats are counted.
class DistinctLog {
public:
    explicit DistinctLog(std::ostream* err) : err_(err) {
        previous_ = platform::SetLogSink([this](std::string_view line) {
            auto [entry, isNew] = counts_.try_emplace(std::string(line), 0);
            ++entry->second;
            if (isNew && err_ != nullptr) {
                *err_ << line << '\n';
            }
        });
    }
    ~DistinctLog() { platform::SetLogSink(previous_); }
    DistinctLog(const DistinctLog&) = delete;
    DistinctLog& operator=(const DistinctLog&) = delete;

private:
    std::ostream* err_;
    std::map<std::string, std::size_t, std::less<>> counts_;
    platform::LogSink previous_;
};

// Whether every game asked for was played to its end; if not, why, in one line.
bool finishedEveryGame(const SimulationReport& report, std::size_t asked,
                       const SimulationSettings& settings, std::ostream& err) {
    const auto unfinished =
        std::count_if(report.games.begin(), report.games.end(),
                      [](const SimulatedGame& game) { return game.reason == "Unfinished"; });
    if (unfinished > 0) {
        err << "zentarow: --simulate: " << unfinished << " of " << report.games.size()
            << " games did not end within " << settings.maxSecondsPerGame
            << " seconds of game time\n";
        return false;
    }
    if (report.stopped) {
        err << "zentarow: --simulate: stopped by a signal after " << report.games.size() << " of "
            << asked << " games\n";
        return false;
    }
    return true;
}

} // namespace

GameRange ShardGames(int games, int shard, int shards) {
    const auto count = static_cast<std::size_t>(std::max(games, 0));
    const auto slices = static_cast<std::size_t>(std::max(shards, 1));
    const auto slice = static_cast<std::size_t>(std::clamp(shard, 1, std::max(shards, 1)));
    return {count * (slice - 1) / slices, count * slice / slices};
}

SimulationReport Simulate(const SimulationSettings& settings, const GameHeard& onGame) {
    SimulationReport report;
    report.firstSeed = settings.seed ? *settings.seed : FreshSeed();
    report.range = ShardGames(settings.games, settings.shard, settings.shards);
    auto heard = [&](std::size_t index, SimulatedGame game) {
        if (onGame) {
            onGame(index, game);
        }
        report.games.push_back(std::move(game));
    };
    if (settings.jobs > 1 && report.range.end - report.range.begin > 1) {
        const WorkersOutcome outcome =
            PlayInWorkers(settings, report.firstSeed, report.range, heard);
        report.error = outcome.error;
        report.stopped = outcome.stopped;
        report.ok = report.error.empty();
        return report;
    }
    Simulator simulator(settings);
    report.dataFolder = simulator.DataFolder();
    report.error = simulator.Error();
    for (std::size_t i = report.range.begin; i < report.range.end && report.error.empty(); ++i) {
        if (settings.stopRequested && settings.stopRequested()) {
            report.stopped = true;
            break;
        }
        SimulatedGame game = simulator.Play(report.firstSeed + i);
        if (game.reason == "NoGameScene") {
            report.error = "this build has no game scene";
            break;
        }
        heard(i, std::move(game));
    }
    report.ok = report.error.empty();
    return report;
}

std::string FormatGameLine(std::size_t index, const SimulatedGame& game) {
    std::ostringstream line;
    line << "game " << index << ": " << game.mode
         << (game.skill == "perfect" ? "" : " (" + game.skill + ")") << ", score " << game.score
         << ", level " << game.level << ", " << game.movesUsed << " moves, " << game.reason << ", "
         << std::fixed << std::setprecision(1) << game.secondsSimulated << " s simulated (seed "
         << game.seed << ")";
    return line.str();
}

std::string FormatSummary(const std::vector<SimulatedGame>& games) {
    std::ostringstream line;
    if (games.empty()) {
        return "no game was played";
    }
    std::int64_t scores = 0;
    std::int64_t levels = 0;
    std::int64_t moves = 0;
    std::int32_t best = 0;
    double seconds = 0;
    std::size_t unfinished = 0;
    for (const SimulatedGame& game : games) {
        scores += game.score;
        levels += game.level;
        moves += game.movesUsed;
        best = std::max(best, game.score);
        seconds += game.secondsSimulated;
        unfinished += game.reason == "Unfinished" ? 1 : 0;
    }
    const double count = static_cast<double>(games.size());
    line << games.size() << (games.size() == 1 ? " game" : " games") << " of " << games[0].mode
         << (games[0].skill == "perfect" ? "" : " (" + games[0].skill + ")") << ": mean score "
         << std::fixed << std::setprecision(1) << scores / count << ", best score " << best
         << ", mean level " << levels / count << ", " << moves << " moves, " << seconds
         << " s simulated";
    if (unfinished > 0) {
        line << ", " << unfinished << " unfinished";
    }
    return line.str();
}

namespace {

// One per core unless the games share one player's folder, whose records each game reads as the
// one before left them: those must be played one after another.
std::optional<int> jobsFor(const Options& options, std::ostream& err) {
    if (options.dataDir && options.jobs.value_or(1) > 1) {
        err << "zentarow: --data-dir keeps one player's records, game after game: it takes no "
               "--jobs above 1\n";
        return std::nullopt;
    }
    if (options.jobs) {
        return *options.jobs;
    }
    return options.dataDir ? 1
                           : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

int RunSimulation(const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.simulate) {
        err << "zentarow: no --simulate count\n";
        return 2;
    }
    if (!options.mode) {
        err << "zentarow: --simulate needs --mode (moves-easy, moves-hard or time)\n";
        return 2;
    }
    SimulationSettings settings;
    settings.games = *options.simulate;
    settings.mode = *options.mode;
    settings.seed = options.seed;
    if (options.shard) {
        std::tie(settings.shard, settings.shards) = *options.shard;
    }
    const std::optional<int> jobs = jobsFor(options, err);
    if (!jobs) {
        return 2;
    }
    settings.jobs = *jobs;
    settings.skill = options.skill.value_or(Skill::Perfect);
    if (options.dataDir) {
        settings.dataDir = *options.dataDir;
        if (const auto problem = platform::DataFolderProblem(settings.dataDir)) {
            err << "zentarow: the data folder '" << settings.dataDir << "' " << *problem << "\n";
            return 1;
        }
    }
    // Refused before hours of play rather than after them: made if missing, and written to.
    if (options.report) {
        if (const auto problem = platform::DataFolderProblem(*options.report)) {
            err << "zentarow: --report: the folder '" << *options.report << "' " << *problem
                << "\n";
            return 1;
        }
    }
    const StopSignals signals;
    settings.stopRequested = [&signals] { return signals.Asked(); };
    DistinctLog log(&err);
    const auto began = std::chrono::steady_clock::now();
    const GameRange range = ShardGames(settings.games, settings.shard, settings.shards);
    std::size_t played = 0;
    ProgressBar progress(err, options.report && &err == &std::cerr && StandardErrorIsTerminal(),
                         range.end - range.begin, "games");
    progress.Show(0);
    const SimulationReport report =
        Simulate(settings, [&](std::size_t index, const SimulatedGame& game) {
            progress.Clear();
            out << FormatGameLine(index + 1, game) << '\n' << std::flush;
            progress.Show(++played);
        });
    progress.Clear();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    if (!report.ok) {
        err << "zentarow: the simulation could not run: " << report.error << '\n';
        return 1;
    }
    out << FormatSummary(report.games) << " in " << std::fixed << std::setprecision(2)
        << took.count() << " s\n";
    if (options.report) {
        std::string error;
        const ReportRun run{settings.games, report.firstSeed, settings.shard, settings.shards};
        if (!WriteBalanceReport(*options.report, report.games, run, error)) {
            err << "zentarow: --report: " << error << "\n";
            return 1;
        }
        out << "Zentarow: wrote the balancing report " << *options.report << "/index.html\n";
    }
    return finishedEveryGame(report, range.end - range.begin, settings, err) ? 0 : 1;
}

} // namespace zt::app
