#pragma once

// The balancing report of a simulation (`--simulate N --mode M --report DIR`): what the level
// tables do to thousands of automatic games, for whoever tunes them.
//   games.csv   a row per game: way of playing, seed, score, level reached, moves, combo
//               paths, coins earned, game seconds, how it ended, the automatic player's skill;
//   levels.csv  a row per level of every game: moves and seconds it took, whether it was passed;
//   index.html  per way of playing (and skill, where not perfect), a summary table and charts of
//   the level reached, the score,
//               the moves (or, in time games, the seconds) per level and the coins per game.

#include "app/Simulate.h"

#include <string>
#include <vector>

namespace zt::app {

// Writes the three files into folder (made if missing); false with the reason in error.
[[nodiscard]] bool WriteBalanceReport(const std::string& folder,
                                      const std::vector<SimulatedGame>& games, std::string& error);

// The two tables as CSV text, header first.
std::string GamesCsv(const std::vector<SimulatedGame>& games);
std::string LevelsCsv(const std::vector<SimulatedGame>& games);

} // namespace zt::app
