#pragma once

// --jobs: the games of a simulation played at the same time by worker processes.
//
// Why processes and not threads: a game reaches records, settings and services that live once
// per process (the record controllers, SceneParameter, the language, the data-folder setting,
// the log sink), so two worlds on two threads would share them and race. Each worker is a fork
// of this process taken before any game: it has the settings as they are here and plays in a
// world and a records folder of its own (Simulator.h). The worker asks for nothing; this
// process hands it the index of the next game to play as it finishes one, so a long game holds
// up no other, and hears back the game's table rows and log lines, which it passes on in the
// order of the games: lines, rows and log read the same for any number of jobs.
//
// A stop (SIGINT, SIGTERM, SIGHUP) hands out no further game; the games in play are played to
// their end, so the games done are the first ones of the range, as with one job. The workers
// ignore those signals (a Ctrl-C reaches the whole process group) and end when their pipe
// closes, or, should this process die, at their next write.

#include "app/Simulate.h"

#include <functional>
#include <string>

namespace zt::app {

struct WorkersOutcome {
    std::string error; // empty when every game handed out came back
    bool stopped = false;
};

// Plays the games of range (game i with firstSeed + i) in settings.jobs workers; heard is told
// of each game in the order of the range.
WorkersOutcome PlayInWorkers(const SimulationSettings& settings, std::uint64_t firstSeed,
                             GameRange range,
                             const std::function<void(std::size_t, SimulatedGame)>& heard);

} // namespace zt::app
