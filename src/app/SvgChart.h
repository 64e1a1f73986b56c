#pragma once

// Small SVG charts for the balancing report, drawn by the game itself so the report needs
// nothing installed to be made or read: a histogram of one figure, and a figure per level
// (median bar, whiskers from the 10th to the 90th percentile), and curves of a share over levels or
// minutes, several on one chart to compare them. Plain functions from numbers to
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

struct CurveSeries {
    std::string name;           // in the legend
    std::vector<double> values; // values[i] is at x = xFirst + i
};

struct CurveChart {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    double xFirst = 0;
    double yMax = 100;
    std::vector<CurveSeries> series;
};

std::string HistogramSvg(const HistogramChart& chart);
std::string CurveSvg(const CurveChart& chart);
std::string PerLevelSvg(const PerLevelChart& chart);

// The q-quantile (0..1) of values by linear interpolation; 0 for none.
double Quantile(std::vector<double> values, double q);

// Text made safe inside XML and HTML.
std::string EscapeXml(const std::string& text);

} // namespace zt::app
