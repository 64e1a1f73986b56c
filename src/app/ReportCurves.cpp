#include "app/ReportCurves.h"

#include "app/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zt::app {
namespace {

std::string fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double percent(std::size_t part, std::size_t whole) {
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// "level 3: 62.5 %" cells of a table, every level in a row.
std::string perLevelTable(const std::string& what, const std::vector<double>& values) {
    std::string html = "<table class=\"levels\"><tr><th>level</th>";
    for (std::size_t i = 0; i < values.size(); ++i) {
        html += "<td>" + std::to_string(i + 1) + "</td>";
    }
    html += "</tr>\n<tr><th>" + EscapeXml(what) + "</th>";
    for (double value : values) {
        html += "<td>" + fixed(value, 1) + "</td>";
    }
    return html + "</tr></table>\n";
}

std::string coinsTable(const CoinsPerGame& coins) {
    const std::pair<const char*, double> rows[] = {
        {"earned: level bonus", coins.levelBonus},
        {"earned: video, daily coins, tutorial", coins.otherGrants},
        {"spent: remove a piece", coins.spent[0]},
        {"spent: add moves", coins.spent[1]},
        {"spent: hint", coins.spent[2]},
        {"spent in all", coins.spentInAll},
        {"net", coins.net},
    };
    std::string html = "<table><tr><th>coins per game</th><th>mean</th></tr>\n";
    for (const auto& [name, value] : rows) {
        html += "<tr><th>" + std::string(name) + "</th><td>" + fixed(value, 1) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

} // namespace

std::vector<double> StillPlayingByLevel(const Games& games) {
    std::int32_t highest = 0;
    for (const SimulatedGame* game : games) {
        highest = std::max(highest, game->level);
    }
    std::vector<double> share;
    for (std::int32_t level = 1; level <= highest; ++level) {
        const auto reached = std::count_if(
            games.begin(), games.end(), [&](const SimulatedGame* g) { return g->level >= level; });
        share.push_back(percent(static_cast<std::size_t>(reached), games.size()));
    }
    return share;
}

int LevelHalfStopAt(const Games& games) {
    const std::vector<double> share = StillPlayingByLevel(games);
    for (std::size_t i = 0; i < share.size(); ++i) {
        // Those that ended in level i + 1 are those that did not reach the next.
        const double further = i + 1 < share.size() ? share[i + 1] : 0.0;
        if (further <= 50.0) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

std::vector<double> StillRunningByMinute(const Games& games) {
    double longest = 0;
    for (const SimulatedGame* game : games) {
        longest = std::max(longest, game->secondsSimulated);
    }
    std::vector<double> share;
    if (games.empty()) {
        return share;
    }
    const auto minutes = static_cast<int>(std::ceil(longest / 60.0));
    for (int minute = 0; minute <= minutes; ++minute) {
        const auto running = std::count_if(games.begin(), games.end(), [&](const SimulatedGame* g) {
            return g->secondsSimulated > 60.0 * minute;
        });
        share.push_back(percent(static_cast<std::size_t>(running), games.size()));
    }
    return share;
}

double MinutesHalfStopAt(const Games& games) {
    std::vector<double> minutes;
    for (const SimulatedGame* game : games) {
        minutes.push_back(game->secondsSimulated / 60.0);
    }
    return Quantile(minutes, 0.5);
}

std::vector<double> PassRateByLevel(const Games& games) {
    std::vector<std::size_t> played;
    std::vector<std::size_t> passed;
    for (const SimulatedGame* game : games) {
        for (const SimulatedLevel& level : game->levels) {
            if (level.level < 1) {
                continue;
            }
            const auto at = static_cast<std::size_t>(level.level - 1);
            if (played.size() <= at) {
                played.resize(at + 1, 0);
                passed.resize(at + 1, 0);
            }
            ++played[at];
            passed[at] += level.passed ? 1 : 0;
        }
    }
    std::vector<double> rate;
    for (std::size_t i = 0; i < played.size(); ++i) {
        rate.push_back(percent(passed[i], played[i]));
    }
    return rate;
}

CoinsPerGame MeanCoins(const Games& games) {
    CoinsPerGame mean;
    if (games.empty()) {
        return mean;
    }
    const auto count = static_cast<double>(games.size());
    for (const SimulatedGame* game : games) {
        mean.levelBonus += game->coinsLevelBonus / count;
        mean.otherGrants += (game->coinsEarned - game->coinsLevelBonus) / count;
        for (std::size_t item = 0; item < SimulatedItemKinds; ++item) {
            mean.spent[item] += game->coinsSpent[item] / count;
            mean.spentInAll += game->coinsSpent[item] / count;
        }
    }
    mean.net = mean.levelBonus + mean.otherGrants - mean.spentInAll;
    return mean;
}

std::string CurvesHtml(const std::string& title, const Games& games) {
    const std::vector<double> playing = StillPlayingByLevel(games);
    const std::vector<double> passRate = PassRateByLevel(games);
    std::string html = "<p>Half the games have ended by level <b>" +
                       std::to_string(LevelHalfStopAt(games)) + "</b> and after <b>" +
                       fixed(MinutesHalfStopAt(games), 1) + "</b> minutes of play.</p>\n";
    html += perLevelTable("% still playing", playing);
    html += perLevelTable("% passed", passRate);
    html += coinsTable(MeanCoins(games));
    html += "<div class=\"charts\">\n";
    html += CurveSvg({"Difficulty curve (" + title + ")",
                      "level",
                      "% of games still playing",
                      1,
                      100,
                      {{title, playing}}});
    html += CurveSvg({"Games still running (" + title + ")",
                      "minutes",
                      "% of games",
                      0,
                      100,
                      {{title, StillRunningByMinute(games)}}});
    html += CurveSvg({"Pass rate per level (" + title + ")",
                      "level",
                      "% of the games at it",
                      1,
                      100,
                      {{title, passRate}}});
    return html + "</div>\n";
}

} // namespace zt::app
