#pragma once

// The games server names a board by way of playing and value, and an achievement by its index;
// the game reports them by the identifiers of AchievementInfo.h (after the build's prefix).
// These map the identifiers back.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zt {

struct OnlineBoardId {
    std::int32_t mode = 0; // 0 moves-easy, 1 moves-hard, 2 time
    bool level = false;    // the best-level board, else the best-score one

    bool operator==(const OnlineBoardId&) const = default;
};

std::optional<OnlineBoardId> OnlineBoardOfLeaderboard(std::string_view leaderboardId);
std::optional<std::int32_t> OnlineAchievementIndex(std::string_view achievementId);

} // namespace zt
