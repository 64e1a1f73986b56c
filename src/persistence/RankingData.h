#pragma once

// The desktop games service's own record: every value reported to each leaderboard, with the
// time it was reported, and the time each achievement was first reported complete. Boards and
// achievements are keyed by their service identifiers, as an online service would keep them,
// so the record does not change when the game renumbers its achievements.

#include "platform/JsonFwd.h"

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
    // By leaderboard identifier, in the order reported.
    std::map<std::string, std::vector<RankingEntry>> Boards;
    // By achievement identifier: when it was first reported complete.
    std::map<std::string, std::int64_t> Unlocked;

    void ClearData();

    bool operator==(const RankingData&) const = default;
};

platform::Json ToJson(const RankingData& data);
bool FromJson(const platform::Json& json, RankingData& data);

} // namespace zt
