#pragma once

// The games of a simulation as one process plays them: one after another, each in a world of
// its own, over records kept away from the player's (Simulate.h says which).
//
// The process's data-folder setting and its record controllers are process-wide, so a process
// holds one Simulator at a time, and games that are to run at the same time run in processes
// of their own (SimulationWorkers.h).

#include "app/Simulate.h"
#include "app/TemporaryFolder.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zt::app {

class Simulator {
public:
    explicit Simulator(const SimulationSettings& settings);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Empty when games can be played; else why not.
    const std::string& Error() const { return error_; }
    // Where the games keep their records (removed with this object when it is temporary).
    const std::string& DataFolder() const { return folder_.Path(); }

    // One game to its end (or to the time cap); its reason is "NoGameScene" when this build has
    // no game scene.
    SimulatedGame Play(std::uint64_t seed);

private:
    void startRecords();

    SimulationSettings settings_;
    TemporaryFolder folder_;
    TemporaryFolder savedGames_;
    std::optional<std::string> previousFolder_;
    bool borrowed_ = false;
    bool syncedWritesBefore_ = true;
    std::string error_;
};

// A seed nobody chose: the run's first seed when --seed gives none.
std::uint64_t FreshSeed();

} // namespace zt::app
