#pragma once

// The two tables of a simulation, games.csv (a row per game) and levels.csv (a row per level of
// every game), written and read back. They are the raw figures of a run: the report's page is
// drawn from them as read back, so the report of shards merged (BalanceReport.h) is the report of
// one run, and a worker process (SimulationWorkers.h) sends its games in the same rows, with the
// seconds exact rather than in hundredths.

#include "app/Simulate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::app {

enum class Seconds { Hundredths, Exact };

std::string GameRow(const SimulatedGame& game, Seconds seconds);
std::string LevelRow(const SimulatedGame& game, const SimulatedLevel& level, Seconds seconds);

// The two tables as CSV text, header first, the seconds in hundredths.
std::string GamesCsv(const std::vector<SimulatedGame>& games);
std::string LevelsCsv(const std::vector<SimulatedGame>& games);

// One row back (no line end); nothing when it is not a row of that table.
std::optional<SimulatedGame> ParseGameRow(std::string_view row);
// The level, its game's seed in seed.
std::optional<SimulatedLevel> ParseLevelRow(std::string_view row, std::uint64_t& seed);

// Both tables back, each game with its levels; nothing, with the row at fault in error.
std::optional<std::vector<SimulatedGame>>
ReadTables(std::string_view gamesCsv, std::string_view levelsCsv, std::string& error);

} // namespace zt::app
