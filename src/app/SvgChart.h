#pragma once

// Small SVG charts for the balancing report, drawn by the game itself so the report needs
// nothing installed to be made or read: a histogram of one figure, and a figure per level
// (median bar, whiskers from the 10th to the 90th percentile). Plain functions from numbers to
// markup; every text is escaped.

#include <string>
#include <vector>

namespace zt::app {

struct HistogramChart {
    std::string title;
    std::string xLabel;
    std::vector<double> values;
    bool wholeNumbers = false; // one bar per whole number when the range is small enough
};

struct PerLevelChart {
    std::string title;
    std::string yLabel;
    std::vector<std::vector<double>> valuesByLevel; // [0] is level 1
};

std::string HistogramSvg(const HistogramChart& chart);
std::string PerLevelSvg(const PerLevelChart& chart);

// The q-quantile (0..1) of values by linear interpolation; 0 for none.
double Quantile(std::vector<double> values, double q);

// Text made safe inside XML and HTML.
std::string EscapeXml(const std::string& text);

} // namespace zt::app
