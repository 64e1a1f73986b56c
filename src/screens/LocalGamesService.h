#pragma once

// The games service of the desktop edition. It has one player, the person at this computer, and
// keeps what the game reports in the ranking record of the data folder
// (persistence/RankingDataController.h): every score and level reported to each board with its
// date, and the date each achievement was first completed. Signing in opens that record, so it
// succeeds exactly when the record can be read or made; every report is saved at once. Its
// screens are the game's own leaderboard and achievements screens ("/Menu/UILeaderboard",
// "/Menu/UIAchievements" of the current theme), each a canvas of its own over the scene's.

#include "services/GamesService.h"

namespace zt {

class LocalGamesService : public IGamesService {
public:
    void SignIn(GamesCallback done) override;
    // Nothing stands between the game and a record on its own disk.
    bool IsReachable() const override { return true; }
    void ReportScore(const std::string& leaderboardId, std::int64_t score,
                     GamesCallback done) override;
    // 100 or more completes the achievement; less is accepted and changes nothing, since the
    // game only ever reports completions.
    void ReportProgress(const std::string& achievementId, float percent,
                        GamesCallback done) override;
    void ShowLeaderboardUI(engine::World& world) override;
    void ShowAchievementsUI(engine::World& world) override;

    static constexpr const char* LeaderboardTemplate = "/Menu/UILeaderboard";
    static constexpr const char* AchievementsTemplate = "/Menu/UIAchievements";
};

} // namespace zt
