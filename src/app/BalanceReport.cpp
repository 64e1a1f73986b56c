#include "app/BalanceReport.h"

#include "app/SvgChart.h"
#include "platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <map>
#include <numeric>
#include <sstream>

namespace zt::app {
namespace {

// Two fixed decimals whatever the size of the value, so 61.5 becomes 61.50 and the CSV columns
// stay even.
std::string seconds(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << value;
    return text.str();
}

// The getter is a plain function pointer, so the lambdas passed in must capture nothing. Values
// keep the order of the games.
std::vector<double> figure(const std::vector<const SimulatedGame*>& games,
                           double (*of)(const SimulatedGame&)) {
    std::vector<double> values;
    for (const SimulatedGame* game : games) {
        values.push_back(of(*game));
    }
    return values;
}

std::string summaryRow(const std::string& name, const std::vector<double>& values) {
    // An empty list gives a mean of 0 instead of dividing by zero. The last cell needs the same
    // check, because max_element would return the end iterator, which must not be read.
    const double mean = values.empty() ? 0
                                       : std::accumulate(values.begin(), values.end(), 0.0) /
                                             static_cast<double>(values.size());
    std::ostringstream row;
    row << std::fixed << std::setprecision(1) << "<tr><th>" << EscapeXml(name) << "</th><td>"
        << mean << "</td><td>" << Quantile(values, 0.1) << "</td><td>" << Quantile(values, 0.5)
        << "</td><td>" << Quantile(values, 0.9) << "</td><td>"
        << (values.empty() ? 0 : *std::max_element(values.begin(), values.end())) << "</td></tr>\n";
    return row.str();
}

// The way of playing, and the skill when the players were not perfect.
std::string groupName(const SimulatedGame& game) {
    return game.skill == "perfect" ? game.mode : game.mode + ", " + game.skill;
}

std::string section(const std::string& mode, const std::vector<const SimulatedGame*>& games) {
    const bool time = !games.empty() && games.front()->mode == "time";
    std::vector<std::vector<double>> perLevel;
    for (const SimulatedGame* game : games) {
        for (const SimulatedLevel& level : game->levels) {
            if (!level.passed || level.level < 1) {
                continue; // the level a game ended in says how it ended, not how long it takes
            }
            if (perLevel.size() < static_cast<std::size_t>(level.level)) {
                perLevel.resize(static_cast<std::size_t>(level.level));
            }
            perLevel[static_cast<std::size_t>(level.level - 1)].push_back(
                time ? level.seconds : static_cast<double>(level.moves));
        }
    }
    const auto levels = figure(games, [](const SimulatedGame& g) { return double(g.level); });
    const auto scores = figure(games, [](const SimulatedGame& g) { return double(g.score); });
    const auto coins = figure(games, [](const SimulatedGame& g) { return double(g.coinsEarned); });
    const auto moves = figure(games, [](const SimulatedGame& g) { return double(g.movesUsed); });
    const auto combos = figure(games, [](const SimulatedGame& g) { return double(g.comboPaths); });
    const auto minutes =
        figure(games, [](const SimulatedGame& g) { return g.secondsSimulated / 60.0; });

    std::string html =
        "<section>\n<h2>" + EscapeXml(mode) + ": " + std::to_string(games.size()) + " games</h2>\n";
    html += "<table><tr><th></th><th>mean</th><th>10th pct.</th><th>median</th><th>90th "
            "pct.</th><th>most</th></tr>\n";
    html += summaryRow("level reached", levels) + summaryRow("score", scores) +
            summaryRow("moves (paths)", moves) + summaryRow("combo paths", combos) +
            summaryRow("coins earned", coins) + summaryRow("minutes of play", minutes);
    html += "</table>\n<div class=\"charts\">\n";
    html += HistogramSvg({"Level reached (" + mode + ")", "level", levels, true});
    html += HistogramSvg({"Score (" + mode + ")", "score", scores, false});
    html += PerLevelSvg({(time ? "Seconds per level (" : "Moves per level (") + mode + ")",
                         time ? "seconds" : "moves", perLevel});
    html += HistogramSvg({"Coins per game (" + mode + ")", "coins", coins, false});
    return html + "</div>\n</section>\n";
}

std::string page(const std::vector<SimulatedGame>& games) {
    std::map<std::string, std::vector<const SimulatedGame*>> byMode;
    for (const SimulatedGame& game : games) {
        byMode[groupName(game)].push_back(&game);
    }
    std::string html = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<title>Zentarow balancing report</title>
<style>
body { font-family: sans-serif; margin: 2em; color: #222; max-width: 1280px; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { padding: 4px 12px; text-align: right; border-bottom: 1px solid #ddd; }
th:first-child { text-align: left; }
.charts { display: flex; flex-wrap: wrap; gap: 16px; }
.charts svg { border: 1px solid #e4e4ea; }
</style></head><body>
<h1>Zentarow balancing report</h1>
<p>Automatic games played headless through the real game scene. The tables behind the charts are
<a href="games.csv">games.csv</a> (a row per game) and <a href="levels.csv">levels.csv</a> (a row
per level of every game).</p>
)";
    for (const auto& [mode, ofMode] : byMode) {
        html += section(mode, ofMode);
    }
    return html + "</body></html>\n";
}

} // namespace

std::string GamesCsv(const std::vector<SimulatedGame>& games) {
    std::string csv =
        "mode,seed,score,level_reached,moves,combo_paths,coins_earned,seconds,end,skill\n";
    for (const SimulatedGame& g : games) {
        csv += g.mode + "," + std::to_string(g.seed) + "," + std::to_string(g.score) + "," +
               std::to_string(g.level) + "," + std::to_string(g.movesUsed) + "," +
               std::to_string(g.comboPaths) + "," + std::to_string(g.coinsEarned) + "," +
               seconds(g.secondsSimulated) + "," + g.reason + "," + g.skill + "\n";
    }
    return csv;
}

// Unlike the per-level chart, this table keeps the level a game failed in, marked 0 in the last
// column. Mode and seed are repeated on each row so that it can be matched to its game.
std::string LevelsCsv(const std::vector<SimulatedGame>& games) {
    std::string csv = "mode,seed,level,moves,seconds,passed\n";
    for (const SimulatedGame& g : games) {
        for (const SimulatedLevel& level : g.levels) {
            csv += g.mode + "," + std::to_string(g.seed) + "," + std::to_string(level.level) + "," +
                   std::to_string(level.moves) + "," + seconds(level.seconds) + "," +
                   (level.passed ? "1" : "0") + "\n";
        }
    }
    return csv;
}

bool WriteBalanceReport(const std::string& folder, const std::vector<SimulatedGame>& games,
                        std::string& error) {
    if (!platform::CreateFolder(folder)) {
        error = "cannot make the folder " + folder;
        return false;
    }
    const std::filesystem::path base(folder);
    // All three texts are built before the first write. The page comes last, after the tables it
    // links to. The loop ends at the first failure, and files written before it stay in the
    // folder.
    for (const auto& [name, text] :
         {std::pair{"games.csv", GamesCsv(games)}, std::pair{"levels.csv", LevelsCsv(games)},
          std::pair{"index.html", page(games)}}) {
        if (!platform::WriteFileAtomic((base / name).string(), text)) {
            error = "cannot write " + (base / name).string();
            return false;
        }
    }
    return true;
}

} // namespace zt::app
