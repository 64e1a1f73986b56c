#pragma once

// `--compare DIR_A DIR_B --report OUT`: two balancing reports side by side, way of playing by way
// of playing: two skills of player over the same levels, or the same player over two builds'
// level tables. Each figure of the one beside the other's, the curves of both on one chart, and
// the histograms of each next to each other, drawn as in a report.

#include "app/BalanceReport.h"
#include "app/CommandLine.h"

#include <iosfwd>
#include <string>

namespace zt::app {

struct ComparedReport {
    std::string name; // how the page calls it: its folder's name and the skills it holds
    ReportFolder report;
};

// The page of the comparison (index.html in OUT).
std::string ComparisonPage(const ComparedReport& a, const ComparedReport& b);

// 0 when OUT/index.html was written; 1 when a report could not be read or the page written.
int RunCompare(const Options& options, std::ostream& out, std::ostream& err);

} // namespace zt::app
