#pragma once

// The figures of the designers' page over the play log of a range of days, the same kinds the
// balancing report draws for automatic games, here for real players:
//   - per way of playing, how many games ended at each level (the per-game records);
//   - per way of playing, the moves each level took (the per-level records, short or in
//     detail, each level of a game counted once), as the 10th, 50th and 90th percentiles;
//   - games per day.
// A level record names no way of playing: it takes its game's (the per-game record of the same
// installation and start time); a level of a game whose per-game record is not in the range is
// counted under "other". Each table is read in pages and at most kReportMaxRows of it; "cut"
// says when a table had more.
//
//   {"from": "2026-01-01", "to": "2026-01-30", "cut": false, "games": 3,
//    "modes": [{"mode": 0, "name": "moves-easy", "games": 2, "meanLevel": 4.5,
//               "levelReached": [{"level": 3, "games": 1}, ...],
//               "movesPerLevel": [{"level": 1, "games": 2, "p10": 9, "median": 10, "p90": 11}]},
//              ...],
//    "gamesPerDay": [{"day": "2026-01-01", "games": 0}, ...]}

#include "platform/JsonFwd.h"
#include "server/api/DayRange.h"
#include "server/store/Store.h"

#include <cstddef>
#include <vector>

namespace zt::server {

inline constexpr std::size_t kReportMaxRows = 100000;

// The way of playing (PlayTypeMode) a per-game or per-move record names by its play_type and
// play_mode: 0 moves-easy, 1 moves-hard, 2 time, -1 anything else.
int PlayTypeModeOf(const PlayLogRow& row);

// The q-quantile (0..1) by linear interpolation between the sorted values; 0 for none.
double Quantile(std::vector<double> values, double q);

StoreResult<platform::Json> DesignersReport(Store& store, const DayRange& range,
                                            std::size_t maxRows = kReportMaxRows);

} // namespace zt::server
