#include "app/BalanceReport.h"

#include "app/SimulationTables.h"
#include "app/SvgChart.h"
#include "platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <numeric>
#include <ostream>
#include <sstream>

namespace zt::app {
namespace {

std::vector<double> figure(const Games& games, double (*of)(const SimulatedGame&)) {
    std::vector<double> values;
    for (const SimulatedGame* game : games) {
        values.push_back(of(*game));
    }
    return values;
}

std::string summaryRow(const std::string& name, const std::vector<double>& values) {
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

std::string section(const std::string& title, const Games& games) {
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
    std::string html = "<section>\n<h2>" + EscapeXml(title) + ": " + std::to_string(games.size()) +
                       " games</h2>\n" + SummaryTable(games);
    html += CurvesHtml(title, games);
    html += "<div class=\"charts\">\n";
    html += HistogramSvg({"Level reached (" + title + ")", "level", levels, true});
    html += HistogramSvg({"Score (" + title + ")", "score", scores, false});
    html += PerLevelSvg({(time ? "Seconds per level (" : "Moves per level (") + title + ")",
                         time ? "seconds" : "moves", perLevel});
    html += HistogramSvg({"Coins earned per game (" + title + ")", "coins", coins, false});
    return html + "</div>\n</section>\n";
}

std::string page(const std::vector<SimulatedGame>& games) {
    std::string html = ReportPageHead(
        "Zentarow balancing report",
        "Automatic games played headless through the real game scene. The tables behind the "
        "charts are <a href=\"games.csv\">games.csv</a> (a row per game) and <a "
        "href=\"levels.csv\">levels.csv</a> (a row per level of every game).");
    for (const auto& [title, ofGroup] : GamesByGroup(games)) {
        html += section(title, ofGroup);
    }
    return html + "</body></html>\n";
}

std::string runText(const ReportRun& run) {
    return "games " + std::to_string(run.games) + "\nfirst_seed " + std::to_string(run.firstSeed) +
           "\nshard " + std::to_string(run.shard) + "/" + std::to_string(run.shards) + "\n";
}

std::optional<ReportRun> parseRun(const std::string& text) {
    ReportRun run;
    char slash = 0;
    std::istringstream in(text);
    std::string games;
    std::string seed;
    std::string shard;
    if (!(in >> games >> run.games >> seed >> run.firstSeed >> shard >> run.shard >> slash >>
          run.shards) ||
        games != "games" || seed != "first_seed" || shard != "shard" || slash != '/' ||
        run.shard < 1 || run.shard > run.shards) {
        return std::nullopt;
    }
    return run;
}

} // namespace

std::map<std::string, Games> GamesByGroup(const std::vector<SimulatedGame>& games) {
    std::map<std::string, Games> groups;
    for (const SimulatedGame& game : games) {
        groups[game.mode + ", " + game.skill].push_back(&game);
    }
    return groups;
}

std::string ReportPageHead(const std::string& title, const std::string& introduction) {
    return R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<title>)" + EscapeXml(title) +
           R"(</title>
<style>
body { font-family: sans-serif; margin: 2em; color: #222; max-width: 1280px; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { padding: 4px 12px; text-align: right; border-bottom: 1px solid #ddd; }
th:first-child { text-align: left; }
table.levels td { padding: 4px 6px; }
.charts { display: flex; flex-wrap: wrap; gap: 16px; }
.charts svg { border: 1px solid #e4e4ea; }
</style></head><body>
<h1>)" + EscapeXml(title) +
           "</h1>\n<p>" + introduction + "</p>\n";
}

std::string SummaryTable(const Games& games) {
    const auto levels = figure(games, [](const SimulatedGame& g) { return double(g.level); });
    const auto scores = figure(games, [](const SimulatedGame& g) { return double(g.score); });
    const auto coins = figure(games, [](const SimulatedGame& g) { return double(g.coinsEarned); });
    const auto moves = figure(games, [](const SimulatedGame& g) { return double(g.movesUsed); });
    const auto combos = figure(games, [](const SimulatedGame& g) { return double(g.comboPaths); });
    const auto minutes =
        figure(games, [](const SimulatedGame& g) { return g.secondsSimulated / 60.0; });
    std::string html = "<table><tr><th></th><th>mean</th><th>10th pct.</th><th>median</th><th>90th "
                       "pct.</th><th>most</th></tr>\n";
    html += summaryRow("level reached", levels) + summaryRow("score", scores) +
            summaryRow("moves (paths)", moves) + summaryRow("combo paths", combos) +
            summaryRow("coins earned", coins) + summaryRow("minutes of play", minutes);
    return html + "</table>\n";
}

bool WriteBalanceReport(const std::string& folder, const std::vector<SimulatedGame>& games,
                        const ReportRun& run, std::string& error) {
    if (!platform::CreateFolder(folder)) {
        error = "cannot make the folder " + folder;
        return false;
    }
    const std::string gamesCsv = GamesCsv(games);
    const std::string levelsCsv = LevelsCsv(games);
    const std::optional<std::vector<SimulatedGame>> asRead = ReadTables(gamesCsv, levelsCsv, error);
    if (!asRead) {
        return false;
    }
    const std::filesystem::path base(folder);
    for (const auto& [name, text] :
         {std::pair{"games.csv", gamesCsv}, std::pair{"levels.csv", levelsCsv},
          std::pair{"run.txt", runText(run)}, std::pair{"index.html", page(*asRead)}}) {
        if (!platform::WriteFileAtomic((base / name).string(), text)) {
            error = "cannot write " + (base / name).string();
            return false;
        }
    }
    return true;
}

std::optional<ReportFolder> ReadBalanceReport(const std::string& folder, std::string& error) {
    const std::filesystem::path base(folder);
    const auto games = platform::ReadFileBytes((base / "games.csv").string());
    const auto levels = platform::ReadFileBytes((base / "levels.csv").string());
    const auto run = platform::ReadFileBytes((base / "run.txt").string());
    if (!games || !levels || !run) {
        error = folder + " holds no report (games.csv, levels.csv and run.txt)";
        return std::nullopt;
    }
    ReportFolder read;
    const std::optional<ReportRun> parsed = parseRun(*run);
    if (!parsed) {
        error = folder + "/run.txt says no run";
        return std::nullopt;
    }
    read.run = *parsed;
    std::optional<std::vector<SimulatedGame>> tables = ReadTables(*games, *levels, error);
    if (!tables) {
        error = folder + ": " + error;
        return std::nullopt;
    }
    read.games = std::move(*tables);
    return read;
}

bool MergeBalanceReports(const std::string& out, const std::vector<std::string>& folders,
                         std::string& error) {
    std::vector<ReportFolder> shards;
    for (const std::string& folder : folders) {
        std::optional<ReportFolder> read = ReadBalanceReport(folder, error);
        if (!read) {
            return false;
        }
        shards.push_back(std::move(*read));
    }
    std::sort(shards.begin(), shards.end(), [](const ReportFolder& a, const ReportFolder& b) {
        return a.run.shard < b.run.shard;
    });
    const ReportRun& first = shards.front().run;
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const ReportRun& run = shards[i].run;
        if (run.games != first.games || run.firstSeed != first.firstSeed ||
            run.shards != first.shards) {
            error = "the folders hold shards of different runs";
            return false;
        }
        if (run.shard != static_cast<int>(i) + 1) {
            error = "shard " + std::to_string(i + 1) + " of " + std::to_string(first.shards) +
                    (run.shard == static_cast<int>(i) ? " is given twice" : " is missing");
            return false;
        }
        const GameRange range = ShardGames(run.games, run.shard, run.shards);
        if (shards[i].games.size() != range.end - range.begin) {
            error = "shard " + std::to_string(run.shard) + " holds " +
                    std::to_string(shards[i].games.size()) + " games, not " +
                    std::to_string(range.end - range.begin);
            return false;
        }
    }
    if (static_cast<int>(shards.size()) != first.shards) {
        error = "shard " + std::to_string(shards.size() + 1) + " of " +
                std::to_string(first.shards) + " is missing";
        return false;
    }
    std::vector<SimulatedGame> games;
    for (ReportFolder& shard : shards) {
        std::move(shard.games.begin(), shard.games.end(), std::back_inserter(games));
    }
    return WriteBalanceReport(out, games, {first.games, first.firstSeed, 1, 1}, error);
}

int RunMergeReport(const Options& options, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!MergeBalanceReports(*options.mergeReport, options.mergeFolders, error)) {
        err << "zentarow: --merge-report: " << error << "\n";
        return 1;
    }
    out << "Zentarow: wrote the merged report " << *options.mergeReport << "/index.html\n";
    return 0;
}

} // namespace zt::app
