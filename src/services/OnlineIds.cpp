#include "services/OnlineIds.h"

#include "services/AchievementInfo.h"

namespace zt {

std::optional<OnlineBoardId> OnlineBoardOfLeaderboard(std::string_view leaderboardId) {
    for (const PlayTypeMode mode :
         {PlayTypeMode::MovesEasy, PlayTypeMode::MovesHard, PlayTypeMode::Time}) {
        const std::int32_t number = static_cast<std::int32_t>(mode);
        if (leaderboardId == LeaderboardScoreId(mode)) {
            return OnlineBoardId{number, false};
        }
        if (leaderboardId == LeaderboardLevelId(mode)) {
            return OnlineBoardId{number, true};
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> OnlineAchievementIndex(std::string_view achievementId) {
    for (std::int32_t index = 0; index < AchievementInfo::Count; ++index) {
        if (achievementId == AchievementInfo::GetId(index)) {
            return index;
        }
    }
    return std::nullopt;
}

} // namespace zt
