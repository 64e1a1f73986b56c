#include "server/api/DesignersReport.h"

#include "platform/Json.h"
#include "server/api/PlayLogPages.h"
#include "server/api/PlayLogRecords.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <utility>

namespace zt::server {
namespace {

using platform::Json;

constexpr int kModes[] = {0, 1, 2, -1};

const char* modeName(int mode) {
    switch (mode) {
    case 0:
        return "moves-easy";
    case 1:
        return "moves-hard";
    case 2:
        return "time";
    default:
        return "other";
    }
}

// A game of one installation: its device id and the time its uploader started.
using GameKey = std::pair<std::string, std::string>;

std::optional<GameKey> gameOf(const PlayLogRow& row) {
    const auto device = FieldOf(row, "device_id");
    const auto start = FieldOf(row, "start_time");
    if (!device || !start) {
        return std::nullopt;
    }
    return GameKey{std::string(*device), std::string(*start)};
}

struct ModeFigures {
    std::map<std::int64_t, std::int64_t> gamesByLevel;
    std::map<std::int64_t, std::vector<double>> movesByLevel;
    std::int64_t games = 0;
    std::int64_t levelSum = 0;
};

class Figures {
public:
    explicit Figures(const DayRange& range)
        : range_(range), perDay_(static_cast<std::size_t>(range.Days()), 0) {}

    void AddGame(const PlayLogRow& row) {
        const int mode = PlayTypeModeOf(row);
        const auto level = IntegerFieldOf(row, "level");
        if (!level) {
            return;
        }
        ModeFigures& figures = modes_[mode];
        ++figures.games;
        figures.levelSum += *level;
        ++figures.gamesByLevel[*level];
        const std::int64_t day = row.receivedAt / kSecondsPerDay - range_.fromDay;
        if (day >= 0 && day < range_.Days()) {
            ++perDay_[static_cast<std::size_t>(day)];
        }
        if (const auto game = gameOf(row)) {
            modeOfGame_.emplace(*game, mode);
        }
    }

    void AddLevel(const PlayLogRow& row) {
        const auto game = gameOf(row);
        const auto level = IntegerFieldOf(row, "level");
        const auto moves = IntegerFieldOf(row, "level_moves");
        if (!game || !level || !moves || !levelsSeen_.emplace(*game, *level).second) {
            return;
        }
        const auto found = modeOfGame_.find(*game);
        const int mode = found == modeOfGame_.end() ? -1 : found->second;
        modes_[mode].movesByLevel[*level].push_back(static_cast<double>(*moves));
    }

    Json ToJson(bool cut) const {
        Json report = Json::object();
        report["from"] = IsoDay(range_.fromDay);
        report["to"] = IsoDay(range_.toDay);
        report["cut"] = cut;
        std::int64_t games = 0;
        Json modes = Json::array();
        for (const int mode : kModes) {
            const auto found = modes_.find(mode);
            if (found == modes_.end() && mode < 0) {
                continue; // "other" only when there is some
            }
            const ModeFigures empty;
            const ModeFigures& figures = found == modes_.end() ? empty : found->second;
            games += figures.games;
            modes.push_back(modeJson(mode, figures));
        }
        report["games"] = games;
        report["modes"] = std::move(modes);
        Json days = Json::array();
        for (std::size_t i = 0; i < perDay_.size(); ++i) {
            days.push_back({{"day", IsoDay(range_.fromDay + static_cast<std::int64_t>(i))},
                            {"games", perDay_[i]}});
        }
        report["gamesPerDay"] = std::move(days);
        return report;
    }

private:
    static Json modeJson(int mode, const ModeFigures& figures) {
        Json levels = Json::array();
        for (const auto& [level, games] : figures.gamesByLevel) {
            levels.push_back({{"level", level}, {"games", games}});
        }
        Json moves = Json::array();
        for (const auto& [level, values] : figures.movesByLevel) {
            moves.push_back({{"level", level},
                             {"games", values.size()},
                             {"p10", Quantile(values, 0.1)},
                             {"median", Quantile(values, 0.5)},
                             {"p90", Quantile(values, 0.9)}});
        }
        const double mean = figures.games == 0 ? 0.0
                                               : static_cast<double>(figures.levelSum) /
                                                     static_cast<double>(figures.games);
        return {{"mode", mode},      {"name", modeName(mode)}, {"games", figures.games},
                {"meanLevel", mean}, {"levelReached", levels}, {"movesPerLevel", moves}};
    }

    DayRange range_;
    std::vector<std::int64_t> perDay_;
    std::map<int, ModeFigures> modes_;
    std::map<GameKey, int> modeOfGame_;
    std::set<std::pair<GameKey, std::int64_t>> levelsSeen_;
};

} // namespace

int PlayTypeModeOf(const PlayLogRow& row) {
    const auto type = IntegerFieldOf(row, "play_type");
    const auto mode = IntegerFieldOf(row, "play_mode");
    if (!type || !mode) {
        return -1;
    }
    if (*mode == 1) {
        return 2; // time mode is always played on easy
    }
    if (*mode == 0 && (*type == 0 || *type == 1)) {
        return static_cast<int>(*type);
    }
    return -1;
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

StoreResult<Json> DesignersReport(Store& store, const DayRange& range, std::size_t maxRows) {
    Figures figures(range);
    bool cut = false;
    // The per-game records first: they name the way of playing of the levels read after them.
    const std::pair<PlayLogTable, void (Figures::*)(const PlayLogRow&)> passes[] = {
        {PlayLogTable::Play, &Figures::AddGame},
        {PlayLogTable::PlayLevel, &Figures::AddLevel},
        {PlayLogTable::PlayDetail, &Figures::AddLevel}};
    for (const auto& [table, add] : passes) {
        StoreResult<bool> read =
            VisitPlayLogRows(store, table, range.FromAt(), range.ToAt(), maxRows,
                             [&](const PlayLogRow& row) { (figures.*add)(row); });
        if (auto* error = std::get_if<StoreError>(&read)) {
            return *error;
        }
        cut = cut || std::get<bool>(read);
    }
    return figures.ToJson(cut);
}

} // namespace zt::server
