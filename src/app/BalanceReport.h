#pragma once

// The balancing report of a simulation (`--simulate N --mode M --report DIR`): what the level
// tables do to thousands of automatic games, for whoever tunes them.
//   games.csv   a row per game: way of playing, skill, seed, score, level reached, moves, combo
//               paths, coins by source, game seconds, how it ended;
//   levels.csv  a row per level of every game: moves and seconds it took, whether it was passed;
//   run.txt     which games of which run these are: the count, the first seed, the shard;
//   index.html  per way of playing and skill, a summary table, the difficulty curve, the games
//               still running by minute, the pass rate per level, the coins economy and charts
//               of the level reached, the score, the moves (or seconds) per level and the coins.
// The page is drawn from the tables as read back, so that the shards of a run, merged
// (`--merge-report OUT DIR...`), give the very files of the run played at once.

#include "app/CommandLine.h"
#include "app/ReportCurves.h"
#include "app/Simulate.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt::app {

// Which games of which run a report holds.
struct ReportRun {
    int games = 0; // in the whole run
    std::uint64_t firstSeed = 0;
    int shard = 1;
    int shards = 1;
};

// Writes the four files into folder (made if missing); false with the reason in error.
[[nodiscard]] bool WriteBalanceReport(const std::string& folder,
                                      const std::vector<SimulatedGame>& games, const ReportRun& run,
                                      std::string& error);

struct ReportFolder {
    ReportRun run;
    std::vector<SimulatedGame> games;
};
// A report folder read back; nothing, with the reason in error, when it holds no report.
std::optional<ReportFolder> ReadBalanceReport(const std::string& folder, std::string& error);

// The report of the shards of one run, each in one of the folders, written into out as the run's
// own would be; false with the reason (a shard missing or twice, shards of two runs) in error.
[[nodiscard]] bool MergeBalanceReports(const std::string& out,
                                       const std::vector<std::string>& folders, std::string& error);

// The games of each way of playing and skill, by the title of their section ("time, casual").
std::map<std::string, Games> GamesByGroup(const std::vector<SimulatedGame>& games);

// The opening of a report page, up to its first section.
std::string ReportPageHead(const std::string& title, const std::string& introduction);

// The summary table of one group: mean, percentiles and most of each figure.
std::string SummaryTable(const Games& games);

// --merge-report OUT DIR...: 0 when the report was written, 1 when it could not be.
int RunMergeReport(const Options& options, std::ostream& out, std::ostream& err);

} // namespace zt::app
