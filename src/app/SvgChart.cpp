#include "app/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace zt::app {
namespace {

constexpr double kWidth = 600;
constexpr double kHeight = 280;
constexpr double kLeft = 56;
constexpr double kRight = 16;
constexpr double kTop = 34;
constexpr double kBottom = 48;
constexpr const char* kBar = "#5b6ee1";
constexpr const char* kAccent = "#e1475b";
constexpr const char* kSeries[] = {kBar, kAccent, "#2a9d5c", "#d98b1e"};

// Text for people to read: 7 gives "7", 2.54 gives "2.5" and 123.4 gives "123", since a decimal
// adds little from 100 up.
std::string number(double value) {
    char text[32];
    if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else if (std::abs(value) >= 100) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.1f", value);
    }
    return text;
}

std::string attr(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A step for about `count` ticks over span: 1, 2 or 5 times a power of ten.
double niceStep(double span, int count) {
    // A span of zero comes from values that are all equal; log10 of zero would be minus infinity,
    // so the step is settled here.
    if (span <= 0) {
        return 1;
    }
    // With span 12 and count 4, raw is 3 and power is 1, so the first factor that reaches it gives
    // 5. Rounding up means the ticks may be fewer than asked for.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * power) {
            return factor * power;
        }
    }
    // Covers rounding in log10 or pow that leaves power a little low.
    return 10 * power;
}

// The title and axis labels are escaped here, but body goes in as it stands, so callers must pass
// finished markup. yMax must be above zero because tick heights are divided by it; the charts pass
// at least 1.
std::string frame(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                  double yMax, const std::string& body) {
    const double plotHeight = kHeight - kTop - kBottom;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + attr(kWidth) +
                      " " + attr(kHeight) + "\" width=\"" + attr(kWidth) + "\" height=\"" +
                      attr(kHeight) +
                      "\" font-family=\"sans-serif\" font-size=\"12\" role=\"img\">\n";
    svg += "<title>" + EscapeXml(title) + "</title>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"" + attr(kWidth / 2) +
           "\" y=\"20\" text-anchor=\"middle\" font-size=\"14\" " + "font-weight=\"bold\">" +
           EscapeXml(title) + "</text>\n";
    const double step = niceStep(yMax, 4);
    // The small tolerance keeps the top line when repeated adding of a fractional step lands just
    // above yMax.
    for (double y = 0; y <= yMax + 1e-9; y += step) {
        const double py = kTop + plotHeight * (1 - y / yMax);
        svg += "<line x1=\"" + attr(kLeft) + "\" x2=\"" + attr(kWidth - kRight) + "\" y1=\"" +
               attr(py) + "\" y2=\"" + attr(py) + "\" stroke=\"#e4e4ea\"/>\n";
        svg += "<text x=\"" + attr(kLeft - 6) + "\" y=\"" + attr(py + 4) +
               "\" text-anchor=\"end\" fill=\"#444\">" + number(y) + "</text>\n";
    }
    // Order is depth in SVG: the body covers the grid lines, and the base line then covers the
    // feet of the bars.
    svg += body;
    svg += "<line x1=\"" + attr(kLeft) + "\" x2=\"" + attr(kWidth - kRight) + "\" y1=\"" +
           attr(kTop + plotHeight) + "\" y2=\"" + attr(kTop + plotHeight) +
           "\" stroke=\"#333\"/>\n";
    svg += "<text x=\"" + attr(kLeft + (kWidth - kLeft - kRight) / 2) + "\" y=\"" +
           attr(kHeight - 8) + "\" text-anchor=\"middle\" fill=\"#222\">" + EscapeXml(xLabel) +
           "</text>\n";
    svg += "<text transform=\"translate(14 " + attr(kTop + plotHeight / 2) +
           ") rotate(-90)\" text-anchor=\"middle\" fill=\"#222\">" + EscapeXml(yLabel) +
           "</text>\n";
    return svg + "</svg>\n";
}

} // namespace

// One pass over the input, so the ampersands it writes are not escaped again; calling it twice on
// a text would escape twice. Bytes of UTF-8 characters pass through unchanged.
std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The list is taken by value because it is sorted here; the caller's order stays. For 10, 20, 40
// and q 0.9, the position is 0.9 * 2 = 1.8, so the result is 20 + 20 * 0.8 = 36.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // At q = 1 there is no next element, so the last one stands for both ends.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

std::string HistogramSvg(const HistogramChart& chart) {
    const double plotWidth = kWidth - kLeft - kRight;
    const double plotHeight = kHeight - kTop - kBottom;
    if (chart.values.empty()) {
        return frame(chart.title + " (no data)", chart.xLabel, "games", 1, "");
    }
    const auto [lowest, highest] = std::minmax_element(chart.values.begin(), chart.values.end());
    double low = *lowest;
    double high = *highest;
    int bins = 0;
    double width = 0;
    if (chart.wholeNumbers && high - low <= 40) {
        // Starting half a unit lower centres each bar on its number: values 3 to 7 give low 2.5
        // and five bins, and 3 falls at 0.5, in bin 0. The count uses *lowest because low has
        // already moved.
        low -= 0.5;
        bins = static_cast<int>(high - *lowest) + 1;
        width = 1;
    } else {
        // Bins of a round width from a round start, so the labels under them read easily.
        const int wanted = std::clamp(
            static_cast<int>(std::sqrt(static_cast<double>(chart.values.size()))), 5, 30);
        // For 100 values from 3 to 98, ten bins are wanted: the step becomes 10, low drops to 0
        // and there are ten bins. The extra one in the count gives a highest value lying exactly
        // on an edge a bin of its own.
        width = niceStep(high - low, wanted);
        low = std::floor(low / width) * width;
        bins = std::max(1, static_cast<int>(std::floor((high - low) / width)) + 1);
    }
    std::vector<int> counts(static_cast<std::size_t>(bins), 0);
    for (double value : chart.values) {
        // The clamp keeps a value that rounding pushes past an edge inside counts.
        const int bin = std::clamp(static_cast<int>((value - low) / width), 0, bins - 1);
        ++counts[static_cast<std::size_t>(bin)];
    }
    const double yMax = std::max(1, *std::max_element(counts.begin(), counts.end()));
    const double binPixels = plotWidth / bins;
    std::string body;
    for (int i = 0; i < bins; ++i) {
        const double h = plotHeight * counts[static_cast<std::size_t>(i)] / yMax;
        body += "<rect x=\"" + attr(kLeft + i * binPixels + 1) + "\" y=\"" +
                attr(kTop + plotHeight - h) + "\" width=\"" + attr(std::max(1.0, binPixels - 2)) +
                "\" height=\"" + attr(h) + "\" fill=\"" + kBar + "\"><title>" +
                number(low + i * width) + " to " + number(low + (i + 1) * width) + ": " +
                std::to_string(counts[static_cast<std::size_t>(i)]) + "</title></rect>\n";
    }
    // About six labels under the bars.
    const int every = std::max(1, bins / 6);
    for (int i = 0; i < bins; i += every) {
        // Width 1 marks the one-bar-per-number case, as a range over 40 split into at most 30 bins
        // always gets a wider step. There the label is the number under the middle of its bar;
        // otherwise it is the bin's lower edge, placed at that edge.
        const double centre = chart.wholeNumbers && width == 1 ? low + i + 0.5 : low + i * width;
        const double px = kLeft + (chart.wholeNumbers && width == 1 ? (i + 0.5) : i) * binPixels;
        body += "<text x=\"" + attr(px) + "\" y=\"" + attr(kTop + plotHeight + 16) +
                "\" text-anchor=\"middle\" fill=\"#444\">" + number(centre) + "</text>\n";
    }
    const double mean = std::accumulate(chart.values.begin(), chart.values.end(), 0.0) /
                        static_cast<double>(chart.values.size());
    // Measured over width * bins, the span the bars cover, not up to the highest value, so the
    // line agrees with the bars. The text beside it is held 70 units from the plot's right edge to
    // leave it room.
    const double meanX = kLeft + (mean - low) / (width * bins) * plotWidth;
    body += "<line x1=\"" + attr(meanX) + "\" x2=\"" + attr(meanX) + "\" y1=\"" + attr(kTop) +
            "\" y2=\"" + attr(kTop + plotHeight) + "\" stroke=\"" + kAccent +
            "\" stroke-dasharray=\"5 3\" stroke-width=\"2\"/>\n";
    body += "<text x=\"" + attr(std::min(meanX + 4, kWidth - kRight - 70)) + "\" y=\"" +
            attr(kTop + 12) + "\" fill=\"" + kAccent + "\">mean " + number(mean) + "</text>\n";
    return frame(chart.title, chart.xLabel, "games", yMax, body);
}

std::string PerLevelSvg(const PerLevelChart& chart) {
    const double plotWidth = kWidth - kLeft - kRight;
    const double plotHeight = kHeight - kTop - kBottom;
    std::size_t levels = 0;
    double yMax = 1;
    for (std::size_t i = 0; i < chart.valuesByLevel.size(); ++i) {
        if (!chart.valuesByLevel[i].empty()) {
            // Ends as the last level with data: empty levels after it are dropped, while those
            // before it keep their slot.
            levels = i + 1;
            // Scaling by the 90th percentile, the highest point drawn, keeps a few extreme games
            // from flattening the bars. Starting from 1 keeps the later divisions valid when the
            // values are all zero.
            yMax = std::max(yMax, Quantile(chart.valuesByLevel[i], 0.9));
        }
    }
    if (levels == 0) {
        return frame(chart.title + " (no data)", "level", chart.yLabel, 1, "");
    }
    // Leaves headroom above the tallest whisker; it must come before y is used and before frame
    // gets yMax.
    yMax *= 1.1;
    const double slot = plotWidth / static_cast<double>(levels);
    auto y = [&](double value) { return kTop + plotHeight * (1 - std::min(value, yMax) / yMax); };
    std::string body;
    for (std::size_t i = 0; i < levels; ++i) {
        const std::vector<double>& values = chart.valuesByLevel[i];
        // A level without data leaves a gap, with no bar, whisker or label.
        if (values.empty()) {
            continue;
        }
        const double median = Quantile(values, 0.5);
        const double x = kLeft + static_cast<double>(i) * slot;
        body += "<rect x=\"" + attr(x + slot * 0.15) + "\" y=\"" + attr(y(median)) + "\" width=\"" +
                attr(slot * 0.7) + "\" height=\"" + attr(kTop + plotHeight - y(median)) +
                "\" fill=\"" + kBar + "\"><title>level " + std::to_string(i + 1) + ": median " +
                number(median) + " over " + std::to_string(values.size()) +
                " games</title></rect>\n";
        const double centre = x + slot / 2;
        body += "<line x1=\"" + attr(centre) + "\" x2=\"" + attr(centre) + "\" y1=\"" +
                attr(y(Quantile(values, 0.1))) + "\" y2=\"" + attr(y(Quantile(values, 0.9))) +
                "\" stroke=\"" + kAccent + "\" stroke-width=\"2\"/>\n";
        // With 30 levels every second one is labelled: 1, 3, 5 and so on.
        const std::size_t every = std::max<std::size_t>(1, levels / 12);
        if (i % every == 0) {
            body += "<text x=\"" + attr(centre) + "\" y=\"" + attr(kTop + plotHeight + 16) +
                    "\" text-anchor=\"middle\" fill=\"#444\">" + std::to_string(i + 1) +
                    "</text>\n";
        }
    }
    return frame(chart.title, "level (bar: median; line: 10th to 90th percentile)", chart.yLabel,
                 yMax, body);
}

std::string CurveSvg(const CurveChart& chart) {
    const double plotWidth = kWidth - kLeft - kRight;
    const double plotHeight = kHeight - kTop - kBottom;
    std::size_t points = 0;
    for (const CurveSeries& series : chart.series) {
        points = std::max(points, series.values.size());
    }
    if (points == 0) {
        return frame(chart.title + " (no data)", chart.xLabel, chart.yLabel, chart.yMax, "");
    }
    const double span = static_cast<double>(std::max<std::size_t>(points - 1, 1));
    auto x = [&](std::size_t i) { return kLeft + plotWidth * static_cast<double>(i) / span; };
    auto y = [&](double value) {
        return kTop + plotHeight * (1 - std::clamp(value, 0.0, chart.yMax) / chart.yMax);
    };
    std::string body;
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
        const CurveSeries& series = chart.series[s];
        const char* colour = kSeries[s % std::size(kSeries)];
        std::string path;
        for (std::size_t i = 0; i < series.values.size(); ++i) {
            path += (i == 0 ? "M" : " L") + attr(x(i)) + " " + attr(y(series.values[i]));
        }
        body += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + colour +
                "\" stroke-width=\"2\"><title>" + EscapeXml(series.name) + "</title></path>\n";
        body += "<text x=\"" + attr(kWidth - kRight - 4) + "\" y=\"" +
                attr(kTop + 14 + 14 * static_cast<double>(s)) + "\" text-anchor=\"end\" fill=\"" +
                colour + "\">" + EscapeXml(series.name) + "</text>\n";
    }
    const std::size_t every = std::max<std::size_t>(1, points / 10);
    for (std::size_t i = 0; i < points; i += every) {
        body += "<text x=\"" + attr(x(i)) + "\" y=\"" + attr(kTop + plotHeight + 16) +
                "\" text-anchor=\"middle\" fill=\"#444\">" +
                number(chart.xFirst + static_cast<double>(i)) + "</text>\n";
    }
    return frame(chart.title, chart.xLabel, chart.yLabel, chart.yMax, body);
}

} // namespace zt::app
