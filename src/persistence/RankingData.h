#pragma once

// The desktop games service's own record: every value reported to each leaderboard, with the
// time it was reported, and the time each achievement was first reported complete. Boards and
// achievements are keyed by their service identifiers, as an online service would keep them,
// so the record does not change when the game renumbers its achievements.
//
// A board keeps only its highest values: the leaderboard screen shows the first few, and a
// record that only grew would one day be too large to be read, and be lost whole.

#include "platform/JsonFwd.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zt {

struct RankingEntry {
    std::int64_t Value = 0;
    std::int64_t Date = 0; // seconds since 1970 UTC

    bool operator==(const RankingEntry&) const = default;
};

struct RankingData {
    // The entries a board keeps: its highest values, the earlier report first among equal ones.
    static constexpr std::size_t KeptPerBoard = 100;

    // By leaderboard identifier, in the order reported; at most KeptPerBoard each.
    std::map<std::string, std::vector<RankingEntry>> Boards;
    // By achievement identifier: when it was first reported complete.
    std::map<std::string, std::int64_t> Unlocked;

    void ClearData();

    bool operator==(const RankingData&) const = default;
};

// Drops the entries a board does not keep; the rest stay in the order reported. True when
// anything was dropped.
bool TrimBoard(std::vector<RankingEntry>& entries);
bool TrimBoards(RankingData& data);

platform::Json ToJson(const RankingData& data);
bool FromJson(const platform::Json& json, RankingData& data);

} // namespace zt
