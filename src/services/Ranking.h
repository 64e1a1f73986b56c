#pragma once

// What the game asks of the games service, with the game's rules around it: the sign-in at
// start-up, the two screens, and the reports at game over. Each operation without a callback
// logs its outcome ("Auth Success", "Success to send score", "Success to send achievement:"
// and the identifier, or the matching "Fail" line).
//
// Game over reports in this order: the way of playing's best score and best level, when the
// best is not reported yet; then every achievement earned and not yet reported, index 0 to 29.
// Both happen only when the player can connect (the service is reachable and the sign-in at
// start-up succeeded). An entry is marked reported when its report starts, not when the service
// confirms it, so a report that fails is not repeated.

#include "board/Enumerations.h"
#include "services/GamesService.h"

#include <cstdint>
#include <string>

namespace zt {

class ConfigDataController;
class ScoreDataController;

class Ranking {
public:
    Ranking() = delete;

    static void Auth(GamesCallback callBack = {});
    static void ShowLeaderboardUI(engine::World& world);
    static void ShowAchievementsUI(engine::World& world);

    // The score to the way of playing's score board, then the level to its level board, both
    // with the same callback; any other way of playing reports nothing.
    static void ReportGameOverData(PlayTypeMode playTypeMode, std::int64_t score,
                                   std::int32_t level, GamesCallback callBack = {});
    static void ReportScore(const std::string& leaderboardId, std::int64_t score,
                            GamesCallback callBack = {});
    static void ReportProgress(const std::string& achievementKey, float percent,
                               GamesCallback callBack = {});

    static bool CanConnect();
    // The two game-over steps; each does nothing unless the player can connect.
    static void ReportBestScore(ScoreDataController& scores, std::int32_t playTypeMode);
    static void ReportEarnedAchievements(ConfigDataController& config);
};

} // namespace zt
