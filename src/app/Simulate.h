#pragma once

// The simulation command: `zentarow --simulate N --mode M [--seed S] [--data-dir DIR]` plays N
// automatic games headless, through the real game scene, at the game's fixed frame time and as
// fast as the machine runs. It prints one line per game and a summary, and is the team's way to
// play many real games: balance, crashes that only show after hours of play, and speed.
//
// --jobs N plays N games at once, each in a process of its own (SimulationWorkers.h); --shard K/N
// plays the K-th of N slices of the games, so that N machines share one run. Whatever the jobs
// and however the games are shared out, a game's line, row and report are those of its seed.
//
// The games keep their records in a fresh temporary folder that is removed afterwards, unless
// --data-dir names one, so a simulation never touches a player's saves (nor creates the usual
// data folder). In a temporary folder every game starts from the same records, a new player's
// after the tutorials, so that no game depends on the games played before it in the same
// process; the games of a folder that is given play one after another, each over the records
// the one before left. A skill that buys items (--skill, autotrace/SkillModel.h) starts every
// game, in either folder, with the same purse of coins, so that what it buys depends on the
// game's seed alone. Each game ends through the game-over screen as a player's does (best
// scores, the play count, coins), and no game is left saved in progress. A game saved in the
// folder is neither resumed nor removed: the games save theirs in a temporary folder of their
// own, so they play the same over a folder with a saved game as over one without. In a folder
// without a settings record the tutorials are marked done first, since a tutorial waits for a
// person.
//
// SIGTERM, SIGINT and SIGHUP end the command after the game in play: the games done are
// printed and reported, and the temporary folders removed.

#include "app/CommandLine.h"

#include <array>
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

// The coins an item cost, indexed like the game's item types: remove a piece, add moves, hint.
inline constexpr std::size_t SimulatedItemKinds = 3;
using ItemCoins = std::array<std::int32_t, SimulatedItemKinds>;

struct SimulatedGame {
    std::string mode;              // moves-easy, moves-hard or time
    std::string skill = "perfect"; // how the automatic player played (SkillModel.h)
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t movesUsed = 0;       // resolved paths
    std::int32_t comboPaths = 0;      // resolved paths that scored a combo
    std::int32_t coinsEarned = 0;     // every coin the game brought in, by all sources
    std::int32_t coinsLevelBonus = 0; // of those, the game-over screen's bonus for the levels
    ItemCoins coinsSpent{};           // coins paid for each item during the game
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
    // Games played at the same time, each by a process of its own; 1 plays them in this one.
    int jobs = 1;
    // The slice of the games this run plays: the shard-th (from 1) of shards equal slices.
    int shard = 1;
    int shards = 1;
};

// The games [begin, end) of the run (game i plays with the first seed + i) that a shard plays:
// the shards of one run, put together in order, are the games of the run, each once.
struct GameRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};
GameRange ShardGames(int games, int shard, int shards);

struct SimulationReport {
    std::vector<SimulatedGame> games;
    bool ok = false;             // the game scene could be built
    std::string error;           // why not
    bool stopped = false;        // stopRequested ended it before every game was played
    std::string dataFolder;      // where the games kept their records (gone when it was temporary)
    std::uint64_t firstSeed = 0; // the seed of the run's game 0, whether this shard plays it or not
    GameRange range;             // the games of the run this shard plays
};

// Plays the games; onGame (optional) hears of each one in the order of the run, with its index
// in the run (0 for the first game of the run, which another shard may play).
using GameHeard = std::function<void(std::size_t index, const SimulatedGame&)>;
SimulationReport Simulate(const SimulationSettings& settings, const GameHeard& onGame = {});

// The line printed for one game (index from 1), and the closing summary.
std::string FormatGameLine(std::size_t index, const SimulatedGame& game);
std::string FormatSummary(const std::vector<SimulatedGame>& games);

// The command: 0 after every game was played to its end; 1 when the games could not be played,
// a game did not end within the time cap, a signal stopped the run or the report could not be
// written; 2 for a wrong use.
int RunSimulation(const Options& options, std::ostream& out, std::ostream& err);

} // namespace zt::app
