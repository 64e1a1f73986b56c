#pragma once

// The simulation command: `zentarow --simulate N --mode M [--seed S] [--data-dir DIR]` plays N
// automatic games headless, through the real game scene, at the game's fixed frame time and as
// fast as the machine runs. It prints one line per game and a summary, and is the team's way to
// play many real games: balance, crashes that only show after hours of play, and speed.
//
// The games keep their records in a fresh temporary folder that is removed afterwards, unless
// --data-dir names one, so a simulation never touches a player's saves (nor creates the usual
// data folder). Each game ends through the game-over screen as a player's does (best scores,
// the play count, coins), and no game is left saved in progress. A game saved in the folder is
// neither resumed nor removed: the games save theirs in a temporary folder of their own, so
// they play the same over a folder with a saved game as over one without. In a folder without
// a settings record the tutorials are marked done first, since a tutorial waits for a person.
// A skill that buys items (--skill, autotrace/SkillModel.h) starts every game with the same
// coins, so that each game depends on its seed alone.
//
// SIGTERM, SIGINT and SIGHUP end the command after the game in play: the games done are
// printed and reported, and the temporary folders removed.

#include "app/CommandLine.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace zt::app {

// One level of a simulated game, as a designer balancing the level tables reads it.
struct SimulatedLevel {
    std::int32_t level = 0;
    std::int32_t moves = 0; // resolved paths while the level was played
    double seconds = 0;     // game time the level took
    bool passed = false;    // false for the level the game ended in
};

struct SimulatedGame {
    std::string mode;              // moves-easy, moves-hard or time
    std::string skill = "perfect"; // how the automatic player played (SkillModel.h)
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t movesUsed = 0;  // resolved paths
    std::int32_t comboPaths = 0; // resolved paths that scored a combo
    std::int32_t coinsEarned = 0;
    std::vector<SimulatedLevel> levels;
    std::string reason;          // why the game ended, or "Unfinished" at the time cap
    double secondsSimulated = 0; // game time, from the scene's build to its game over
    std::uint64_t seed = 0;      // the random seed of the game, to play it again
};

struct SimulationSettings {
    int games = 1;
    ModeOption mode = ModeOption::MovesEasy;
    Skill skill = Skill::Perfect;
    std::optional<std::uint64_t> seed; // game i plays with seed + i
    // Where the records go; empty: a fresh temporary folder, removed at the end.
    std::string dataDir;
    int framesPerSecond = 25;
    // A game that has not ended after this much game time is reported as unfinished.
    double maxSecondsPerGame = 4.0 * 3600.0;
    // Asked before each game; true ends the simulation there (optional).
    std::function<bool()> stopRequested;
};

struct SimulationReport {
    std::vector<SimulatedGame> games;
    bool ok = false;        // the game scene could be built
    std::string error;      // why not
    bool stopped = false;   // stopRequested ended it before every game was played
    std::string dataFolder; // where the games kept their records (gone when it was temporary)
};

// Plays the games; onGame (optional) hears of each one as it ends.
SimulationReport Simulate(const SimulationSettings& settings,
                          const std::function<void(const SimulatedGame&)>& onGame = {});

// The line printed for one game, and the closing summary.
std::string FormatGameLine(std::size_t index, const SimulatedGame& game);
std::string FormatSummary(const std::vector<SimulatedGame>& games);

// The command: 0 after every game was played to its end; 1 when the games could not be played,
// a game did not end within the time cap, a signal stopped the run or the report could not be
// written; 2 for a wrong use.
int RunSimulation(const Options& options, std::ostream& out, std::ostream& err);

} // namespace zt::app
