#pragma once

// `zentarow --calibrate FILE`: fits a skill table (autotrace/SkillModel.h) to what real players
// did, from the games server's per-move play log (the designers' CSV export of the moves table).
//
// A per-move row carries the game (device_id and start_time), its level, the whole seconds
// since the game started (play_time), the path's points and combos. What can be fitted from
// that, by simple quantile fits:
// - the choice time: the seconds between two moves of one game on one level, less the game's
//   own time to resolve a path and the time to trace it at the nearest skill's pace; its median
//   and the spread of its logarithm (from the quartiles);
// - the path length, on the easy type and without a combo: the points over the level's mean
//   piece number (a new piece carries a number from the level to the level + 2), so an
//   estimate: pieces made on earlier levels carry smaller numbers;
// - the combo rate: the share of moves with a combo.
// The printed table is the nearest built-in skill's (by choice time) with the fitted choice
// time in place; the path lengths and the combo rate are printed beside it, to set against a
// simulated report of that skill.

#include "app/CommandLine.h"
#include "autotrace/SkillModel.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace zt::app {

struct PlayLogFit {
    std::size_t games = 0;
    std::size_t moves = 0;
    std::size_t intervals = 0; // gaps between moves that the choice time was fitted to
    double choiceMedianSeconds = 0;
    double choiceSpread = 0;
    std::size_t pathsMeasured = 0; // easy moves without a combo, whose length is estimated
    double pathCellsP10 = 0;
    double pathCellsMedian = 0;
    double pathCellsP90 = 0;
    double comboRate = 0;
    Skill closest = Skill::Perfect;
    SkillModel fitted; // the closest table with the fitted choice time; named "fitted"
};

// The game's own seconds from the end of a trace to the next board at rest: the perfect player,
// who chooses at once and traces at 20 cells a second, spends 1.19 s a move in moves-easy, 0.3 s
// of it tracing.
inline constexpr double ResolveSeconds = 0.9;
// A gap longer than this is a player away from the game, not one choosing.
inline constexpr double LongestChoiceGap = 120.0;

// The fit of the CSV text; nothing, with the reason in error, when it is not a per-move log or
// holds no two moves of one game.
std::optional<PlayLogFit> FitPlayLog(std::string_view csv, std::string& error);

// What --calibrate prints: the figures as comments, then the table.
std::string FormatPlayLogFit(const PlayLogFit& fit);

// The command: 0 when the table was printed, 1 when the file could not be read or fitted.
int RunCalibration(const Options& options, std::ostream& out, std::ostream& err);

} // namespace zt::app
