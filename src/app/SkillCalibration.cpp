#include "app/SkillCalibration.h"

#include "app/SvgChart.h"
#include "platform/Files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

namespace zt::app {
namespace {

// The quartiles of a normal law lie 0.6745 standard deviations either side of its median.
constexpr double QuartileDeviations = 0.6745;
// The shortest choice a fit gives, so that its logarithm stays finite.
constexpr double ShortestChoice = 0.1;

// One row of RFC 4180 text from pos on (quoted fields, doubled quotes, CRLF or LF endings);
// pos moves past it.
std::vector<std::string> readRow(std::string_view text, std::size_t& pos) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (quoted) {
            if (c == '"' && pos < text.size() && text[pos] == '"') {
                fields.back() += '"';
                ++pos;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n') {
            break;
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

std::optional<std::int64_t> integer(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

struct Move {
    std::int64_t playTime = 0;
    std::int64_t level = 0;
    std::int64_t combos = 0;
    std::int64_t points = 0;
    bool easy = false;
    bool time = false;
};

using Games = std::map<std::pair<std::string, std::string>, std::vector<Move>>;

constexpr const char* kColumns[] = {"device_id",   "start_time",  "level",     "play_time",
                                    "combo_count", "path_points", "play_type", "play_mode"};
constexpr std::size_t kColumnCount = std::size(kColumns);

// The moves by game, in the order of the file within a game; false with the reason in error.
bool readMoves(std::string_view csv, Games& games, std::size_t& moves, std::string& error) {
    std::size_t pos = 0;
    const std::vector<std::string> header = readRow(csv, pos);
    std::size_t at[kColumnCount];
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        const auto found = std::find(header.begin(), header.end(), kColumns[i]);
        if (found == header.end()) {
            error = std::string("no column '") + kColumns[i] +
                    "': not the per-move play log (playlog.csv?table=moves)";
            return false;
        }
        at[i] = static_cast<std::size_t>(found - header.begin());
    }
    while (pos < csv.size()) {
        const std::vector<std::string> row = readRow(csv, pos);
        if (row.size() < header.size() || row[0].starts_with("#")) {
            continue; // a blank line, or the export's note that it was cut
        }
        std::optional<std::int64_t> values[kColumnCount - 2];
        for (std::size_t i = 2; i < kColumnCount; ++i) {
            values[i - 2] = integer(row[at[i]]);
        }
        if (!std::all_of(std::begin(values), std::end(values), [](auto& v) { return v; })) {
            continue; // a row the server stored before a field existed
        }
        Move move{*values[1], *values[0], *values[2], *values[3], *values[4] == 0, *values[5] == 1};
        games[{row[at[0]], row[at[1]]}].push_back(move);
        ++moves;
    }
    return true;
}

// The nearest built-in skill by choice time, on a scale of ratios; never perfect, which does
// not choose.
Skill nearestSkill(double choiceMedian) {
    Skill best = Skill::Casual;
    double distance = INFINITY;
    for (Skill skill : {Skill::Novice, Skill::Casual, Skill::Expert}) {
        const double d = std::abs(std::log(std::max(choiceMedian, ShortestChoice) /
                                           SkillTable(skill).choiceMedianSeconds));
        if (d < distance) {
            distance = d;
            best = skill;
        }
    }
    return best;
}

std::string fixed(double value, int digits) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(digits) << value;
    return text.str();
}

} // namespace

std::optional<PlayLogFit> FitPlayLog(std::string_view csv, std::string& error) {
    Games games;
    PlayLogFit fit;
    if (!readMoves(csv, games, fit.moves, error)) {
        return std::nullopt;
    }
    fit.games = games.size();
    std::vector<double> gaps;
    std::vector<bool> gapInTime;
    std::vector<double> cells;
    std::size_t combos = 0;
    for (auto& [game, moves] : games) {
        std::stable_sort(moves.begin(), moves.end(),
                         [](const Move& a, const Move& b) { return a.playTime < b.playTime; });
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const Move& move = moves[i];
            combos += move.combos > 0 ? 1 : 0;
            if (move.easy && move.combos == 0 && move.level >= 1) {
                const double estimate = std::round(static_cast<double>(move.points) /
                                                   static_cast<double>(move.level + 1));
                if (estimate >= 3 && estimate <= 36) {
                    cells.push_back(estimate);
                }
            }
            // A level-up window stands between the last move of a level and the next one.
            if (i > 0 && moves[i - 1].level == move.level) {
                const auto gap = static_cast<double>(move.playTime - moves[i - 1].playTime);
                if (gap >= 0 && gap <= LongestChoiceGap) {
                    gaps.push_back(gap);
                    gapInTime.push_back(move.time);
                }
            }
        }
    }
    if (gaps.empty()) {
        error = "no two moves of one game on one level: nothing to fit the choice time to";
        return std::nullopt;
    }
    fit.intervals = gaps.size();
    fit.comboRate = static_cast<double>(combos) / static_cast<double>(fit.moves);
    fit.pathsMeasured = cells.size();
    fit.pathCellsP10 = Quantile(cells, 0.1);
    fit.pathCellsMedian = cells.empty() ? 0 : Quantile(cells, 0.5);
    fit.pathCellsP90 = Quantile(cells, 0.9);

    // First guess of the skill from the whole gaps, for its tracing pace and its hurry.
    const double rawMedian = Quantile(gaps, 0.5) - ResolveSeconds;
    const SkillModel& guess = SkillTable(nearestSkill(rawMedian));
    const double tracing = (cells.empty() ? 5.0 : fit.pathCellsMedian) / guess.cellsPerSecond;
    std::vector<double> choices;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        const double hurry = gapInTime[i] ? guess.timeModeHurry : 1.0;
        choices.push_back(std::max(ShortestChoice, (gaps[i] - ResolveSeconds - tracing) / hurry));
    }
    fit.choiceMedianSeconds = Quantile(choices, 0.5);
    fit.choiceSpread = (std::log(Quantile(choices, 0.75)) - std::log(Quantile(choices, 0.25))) /
                       (2.0 * QuartileDeviations);
    fit.closest = nearestSkill(fit.choiceMedianSeconds);
    fit.fitted = SkillTable(fit.closest);
    fit.fitted.name = "fitted";
    fit.fitted.choiceMedianSeconds = fit.choiceMedianSeconds;
    fit.fitted.choiceSpread = fit.choiceSpread;
    return fit;
}

std::string FormatPlayLogFit(const PlayLogFit& fit) {
    std::string text;
    text += "// Fitted to " + std::to_string(fit.moves) + " moves of " + std::to_string(fit.games) +
            " games (" + std::to_string(fit.intervals) + " gaps between moves of one level).\n";
    text += "// Choice time: median " + fixed(fit.choiceMedianSeconds, 2) + " s, spread " +
            fixed(fit.choiceSpread, 2) + ".\n";
    if (fit.pathsMeasured > 0) {
        text += "// Path length (easy, no combo, " + std::to_string(fit.pathsMeasured) +
                " paths): 10th pct. " + fixed(fit.pathCellsP10, 1) + ", median " +
                fixed(fit.pathCellsMedian, 1) + ", 90th pct. " + fixed(fit.pathCellsP90, 1) +
                " cells.\n";
    } else {
        text += "// Path length: no easy move without a combo to measure.\n";
    }
    text += "// Combo rate: " + fixed(100.0 * fit.comboRate, 1) + " % of the moves.\n";
    text += "// Closest built-in skill: " + std::string(SkillName(fit.closest)) +
            " (its table, with the fitted choice time):\n";
    return text + FormatSkillTable(fit.fitted);
}

int RunCalibration(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string& file = *options.calibrate;
    const std::optional<std::string> text = platform::ReadFileBytes(file);
    if (!text) {
        err << "zentarow: --calibrate: cannot read " << file << "\n";
        return 1;
    }
    std::string error;
    const std::optional<PlayLogFit> fit = FitPlayLog(*text, error);
    if (!fit) {
        err << "zentarow: --calibrate: " << file << ": " << error << "\n";
        return 1;
    }
    out << FormatPlayLogFit(*fit);
    return 0;
}

} // namespace zt::app
