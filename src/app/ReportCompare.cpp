#include "app/ReportCompare.h"

#include "app/SvgChart.h"
#include "platform/Files.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <ostream>
#include <set>

namespace zt::app {
namespace {

// The games of each way of playing; the two reports are set side by side by way of playing, so
// that two skills of player meet.
std::map<std::string, Games> byMode(const ReportFolder& report) {
    std::map<std::string, Games> modes;
    for (const SimulatedGame& game : report.games) {
        modes[game.mode].push_back(&game);
    }
    return modes;
}

std::string skillsOf(const ReportFolder& report) {
    std::set<std::string> skills;
    for (const SimulatedGame& game : report.games) {
        skills.insert(game.skill);
    }
    std::string text;
    for (const std::string& skill : skills) {
        text += (text.empty() ? "" : ", ") + skill;
    }
    return text;
}

std::string fixed(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

double mean(const Games& games, double (*of)(const SimulatedGame&)) {
    double sum = 0;
    for (const SimulatedGame* game : games) {
        sum += of(*game);
    }
    return games.empty() ? 0 : sum / static_cast<double>(games.size());
}

std::string figuresTable(const std::string& nameA, const Games& a, const std::string& nameB,
                         const Games& b) {
    struct Row {
        const char* name;
        double (*of)(const Games&);
    };
    const Row rows[] = {
        {"games", [](const Games& g) { return static_cast<double>(g.size()); }},
        {"mean level reached",
         [](const Games& g) {
             return mean(g, [](const SimulatedGame& s) { return double(s.level); });
         }},
        {"level by which half have stopped",
         [](const Games& g) { return static_cast<double>(LevelHalfStopAt(g)); }},
        {"mean score",
         [](const Games& g) {
             return mean(g, [](const SimulatedGame& s) { return double(s.score); });
         }},
        {"mean moves (paths)",
         [](const Games& g) {
             return mean(g, [](const SimulatedGame& s) { return double(s.movesUsed); });
         }},
        {"median minutes of play", [](const Games& g) { return MinutesHalfStopAt(g); }},
        {"coins earned per game",
         [](const Games& g) { return MeanCoins(g).levelBonus + MeanCoins(g).otherGrants; }},
        {"coins spent per game", [](const Games& g) { return MeanCoins(g).spentInAll; }},
    };
    std::string html = "<table><tr><th></th><th>" + EscapeXml(nameA) + "</th><th>" +
                       EscapeXml(nameB) + "</th><th>B − A</th></tr>\n";
    for (const Row& row : rows) {
        const double valueA = row.of(a);
        const double valueB = row.of(b);
        html += "<tr><th>" + std::string(row.name) + "</th><td>" + fixed(valueA) + "</td><td>" +
                fixed(valueB) + "</td><td>" + fixed(valueB - valueA) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

std::vector<double> levelsReached(const Games& games) {
    std::vector<double> levels;
    for (const SimulatedGame* game : games) {
        levels.push_back(game->level);
    }
    return levels;
}

std::string section(const std::string& mode, const std::string& nameA, const Games& a,
                    const std::string& nameB, const Games& b) {
    std::string html = "<section>\n<h2>" + EscapeXml(mode) + "</h2>\n" +
                       figuresTable(nameA, a, nameB, b) + "<div class=\"charts\">\n";
    html += CurveSvg(
        {"Difficulty curve (" + mode + ")",
         "level",
         "% of games still playing",
         1,
         100,
         {{"A: " + nameA, StillPlayingByLevel(a)}, {"B: " + nameB, StillPlayingByLevel(b)}}});
    html += CurveSvg(
        {"Games still running (" + mode + ")",
         "minutes",
         "% of games",
         0,
         100,
         {{"A: " + nameA, StillRunningByMinute(a)}, {"B: " + nameB, StillRunningByMinute(b)}}});
    html += CurveSvg({"Pass rate per level (" + mode + ")",
                      "level",
                      "% of the games at it",
                      1,
                      100,
                      {{"A: " + nameA, PassRateByLevel(a)}, {"B: " + nameB, PassRateByLevel(b)}}});
    html += HistogramSvg({"Level reached, A: " + nameA, "level", levelsReached(a), true});
    html += HistogramSvg({"Level reached, B: " + nameB, "level", levelsReached(b), true});
    return html + "</div>\n</section>\n";
}

} // namespace

std::string ComparisonPage(const ComparedReport& a, const ComparedReport& b) {
    std::string html = ReportPageHead(
        "Zentarow balancing reports compared",
        "A: " + EscapeXml(a.name) + ", " + std::to_string(a.report.games.size()) +
            " games. B: " + EscapeXml(b.name) + ", " + std::to_string(b.report.games.size()) +
            " games. Each way of playing of the two reports, side by side.");
    const auto modesA = byMode(a.report);
    const auto modesB = byMode(b.report);
    std::set<std::string> modes;
    for (const auto& [mode, games] : modesA) {
        modes.insert(mode);
    }
    for (const auto& [mode, games] : modesB) {
        modes.insert(mode);
    }
    const Games none;
    for (const std::string& mode : modes) {
        const auto inA = modesA.find(mode);
        const auto inB = modesB.find(mode);
        html += section(mode, a.name, inA != modesA.end() ? inA->second : none, b.name,
                        inB != modesB.end() ? inB->second : none);
    }
    return html + "</body></html>\n";
}

int RunCompare(const Options& options, std::ostream& out, std::ostream& err) {
    ComparedReport compared[2];
    for (std::size_t i = 0; i < 2; ++i) {
        std::string error;
        std::optional<ReportFolder> read = ReadBalanceReport(options.compare[i], error);
        if (!read) {
            err << "zentarow: --compare: " << error << "\n";
            return 1;
        }
        std::filesystem::path path = std::filesystem::path(options.compare[i]).lexically_normal();
        if (path.filename().empty()) {
            path = path.parent_path(); // "out/"
        }
        const std::string folder = path.filename().string();
        compared[i] = {folder + " (" + skillsOf(*read) + ")", std::move(*read)};
    }
    const std::string& folder = *options.report;
    const std::string file = (std::filesystem::path(folder) / "index.html").string();
    if (!platform::CreateFolder(folder) ||
        !platform::WriteFileAtomic(file, ComparisonPage(compared[0], compared[1]))) {
        err << "zentarow: --compare: cannot write " << file << "\n";
        return 1;
    }
    out << "Zentarow: wrote the comparison " << file << "\n";
    return 0;
}

} // namespace zt::app
