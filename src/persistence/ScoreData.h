#pragma once

// The best score and best level of each way of playing, and whether the best score has reached
// the leaderboard yet. Arrays are indexed by PlayTypeMode (0 moves-easy, 1 moves-hard, 2 time);
// entries 3 to 19 are reserved and keep their cleared values.

#include "platform/JsonFwd.h"

#include <array>
#include <cstdint>

namespace zt {

struct ScoreData {
    static constexpr std::size_t kEntries = 20;

    std::array<std::int32_t, kEntries> Best{};
    std::array<std::int32_t, kEntries> Level{};
    std::array<bool, kEntries> IsSent{};

    ScoreData() { ClearData(); }
    void ClearData();

    bool operator==(const ScoreData&) const = default;
};

platform::Json ToJson(const ScoreData& data);
bool FromJson(const platform::Json& json, ScoreData& data);

} // namespace zt
