#include "persistence/CloudSave.h"

#include "platform/Json.h"

#include <algorithm>
#include <cstddef>

namespace zt {
namespace {

// The records hold the game's numbering: twelve languages (-1 until one is chosen) and three
// themes. The services own the names; a save only has to stay within them.
constexpr std::int32_t kLanguages = 12;
constexpr std::int32_t kThemes = 3;

template <class Record>
std::string ReadRecord(std::string_view text, const char* what, Record& record) {
    std::string error;
    const std::optional<platform::Json> json =
        platform::ParseJsonText(text, platform::FileJsonLimits, error);
    if (!json) {
        return std::string("the ") + what + " " + error;
    }
    if (!FromJson(*json, record)) {
        return std::string("the ") + what + " is not that record";
    }
    return {};
}

std::string CheckSettings(const ConfigData& settings) {
    if (settings.LangId < -1 || settings.LangId >= kLanguages) {
        return "the settings name no language of the game";
    }
    if (settings.SkinId < 0 || settings.SkinId >= kThemes) {
        return "the settings name no theme of the game";
    }
    if (settings.Coin < 0) {
        return "the settings hold negative coins";
    }
    const auto badState = [](std::int32_t state) { return state < -1 || state > 1; };
    if (std::any_of(settings.Achieve.begin(), settings.Achieve.end(), badState)) {
        return "the settings hold an achievement state the game never writes";
    }
    return {};
}

std::string CheckBestScores(const ScoreData& scores) {
    const auto negative = [](std::int32_t value) { return value < 0; };
    if (std::any_of(scores.Best.begin(), scores.Best.end(), negative) ||
        std::any_of(scores.Level.begin(), scores.Level.end(), negative)) {
        return "the best scores hold a negative score or level";
    }
    return {};
}

} // namespace

std::variant<CloudRecords, std::string> ParseCloudRecords(std::string_view settingsJson,
                                                          std::string_view bestScoresJson,
                                                          std::string_view gameJson,
                                                          std::int64_t playedAt) {
    CloudRecords records;
    records.playedAt = playedAt;
    std::string error = ReadRecord(settingsJson, "settings", records.settings);
    if (error.empty()) {
        error = ReadRecord(bestScoresJson, "best scores", records.bestScores);
    }
    if (error.empty() && !gameJson.empty()) {
        records.game.emplace();
        error = ReadRecord(gameJson, "game in progress", *records.game);
    }
    if (error.empty()) {
        error = CheckCloudRecords(records);
    }
    if (!error.empty()) {
        return error;
    }
    return records;
}

std::string CheckCloudRecords(const CloudRecords& records) {
    if (records.playedAt < 0) {
        return "the save was played before 1970";
    }
    std::string error = CheckSettings(records.settings);
    return error.empty() ? CheckBestScores(records.bestScores) : error;
}

CloudRecords MergeCloudRecords(const CloudRecords& a, const CloudRecords& b) {
    CloudRecords merged = b.playedAt > a.playedAt ? b : a;
    // States run -1 (not earned), 0 (earned, to report), 1 (reported): the larger one is the
    // furthest either device got, so an achievement earned anywhere stays earned.
    for (std::size_t i = 0; i < merged.settings.Achieve.size(); ++i) {
        merged.settings.Achieve[i] = std::max(a.settings.Achieve[i], b.settings.Achieve[i]);
    }
    ScoreData& best = merged.bestScores;
    for (std::size_t i = 0; i < ScoreData::kEntries; ++i) {
        const bool fromB = b.bestScores.Best[i] > a.bestScores.Best[i];
        best.Best[i] = fromB ? b.bestScores.Best[i] : a.bestScores.Best[i];
        best.IsSent[i] = fromB ? b.bestScores.IsSent[i] : a.bestScores.IsSent[i];
        best.Level[i] = std::max(a.bestScores.Level[i], b.bestScores.Level[i]);
    }
    return merged;
}

} // namespace zt
