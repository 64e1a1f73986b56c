#include "persistence/RankingData.h"

#include "platform/Json.h"

#include <algorithm>
#include <numeric>

namespace zt {
namespace {

bool readEntry(const platform::Json& json, RankingEntry& entry) {
    return json.is_object() && platform::ReadField(json, "Value", entry.Value) &&
           platform::ReadField(json, "Date", entry.Date);
}

bool readBoards(const platform::Json& json, std::map<std::string, std::vector<RankingEntry>>& out) {
    if (!json.is_object()) {
        return false;
    }
    std::map<std::string, std::vector<RankingEntry>> read;
    for (const auto& [id, entries] : json.items()) {
        if (!entries.is_array()) {
            return false;
        }
        // Looking up the id creates the board even when its array is empty, so a board without
        // entries survives a round trip.
        std::vector<RankingEntry>& board = read[id];
        // Sized up front so that entries are filled in place, in stored order, which is the order
        // they were reported.
        board.resize(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!readEntry(entries[i], board[i])) {
                return false;
            }
        }
    }
    out = std::move(read);
    return true;
}

bool readUnlocked(const platform::Json& json, std::map<std::string, std::int64_t>& out) {
    if (!json.is_object()) {
        return false;
    }
    std::map<std::string, std::int64_t> read;
    for (const auto& [id, date] : json.items()) {
        // The lookup inserts the id with date 0 before the value is read; on failure that
        // half-made entry goes away with the local map.
        if (!platform::ReadValue(date, read[id])) {
            return false;
        }
    }
    out = std::move(read);
    return true;
}

} // namespace

void RankingData::ClearData() {
    Boards.clear();
    Unlocked.clear();
}

bool TrimBoard(std::vector<RankingEntry>& entries) {
    if (entries.size() <= RankingData::KeptPerBoard) {
        return false;
    }
    // The order Top answers in: the highest first, equal values in the order reported.
    std::vector<std::size_t> ranked(entries.size());
    std::iota(ranked.begin(), ranked.end(), std::size_t{0});
    std::stable_sort(ranked.begin(), ranked.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].Value > entries[b].Value;
    });
    std::vector<bool> kept(entries.size(), false);
    for (std::size_t i = 0; i < RankingData::KeptPerBoard; ++i) {
        kept[ranked[i]] = true;
    }
    std::vector<RankingEntry> trimmed;
    trimmed.reserve(RankingData::KeptPerBoard);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (kept[i]) {
            trimmed.push_back(entries[i]);
        }
    }
    entries = std::move(trimmed);
    return true;
}

bool TrimBoards(RankingData& data) {
    bool trimmed = false;
    for (auto& [id, entries] : data.Boards) {
        trimmed = TrimBoard(entries) || trimmed;
    }
    return trimmed;
}

platform::Json ToJson(const RankingData& data) {
    // Starts as an object so that a record without boards is stored as {}. A null here would be
    // turned down by readBoards.
    platform::Json boards = platform::Json::object();
    for (const auto& [id, entries] : data.Boards) {
        platform::Json list = platform::Json::array();
        for (const RankingEntry& entry : entries) {
            list.push_back({{"Value", entry.Value}, {"Date", entry.Date}});
        }
        boards[id] = std::move(list);
    }
    platform::Json unlocked = platform::Json::object();
    for (const auto& [id, date] : data.Unlocked) {
        unlocked[id] = date;
    }
    platform::Json json = platform::Json::object();
    json["Boards"] = std::move(boards);
    json["Unlocked"] = std::move(unlocked);
    return json;
}

bool FromJson(const platform::Json& json, RankingData& data) {
    RankingData read;
    if (const auto boards = json.find("Boards");
        boards != json.end() && !readBoards(*boards, read.Boards)) {
        return false;
    }
    if (const auto unlocked = json.find("Unlocked");
        unlocked != json.end() && !readUnlocked(*unlocked, read.Unlocked)) {
        return false;
    }
    // Reached when both sections were read or absent; whatever data held before is replaced, not
    // merged.
    data = std::move(read);
    return true;
}

} // namespace zt
