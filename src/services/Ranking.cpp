#include "services/Ranking.h"

#include "persistence/ConfigDataController.h"
#include "persistence/ScoreDataController.h"
#include "platform/Log.h"
#include "services/AchievementInfo.h"
#include "services/SceneParameter.h"

namespace zt {
namespace {

// A caller's own callback replaces the logging entirely. The fallback owns its two texts, so it
// stays valid if the service calls it after this function has returned.
GamesCallback orLog(GamesCallback callBack, std::string success, std::string failure) {
    if (callBack) {
        return callBack;
    }
    return [success = std::move(success), failure = std::move(failure)](bool ok) {
        platform::Log(ok ? success : failure);
    };
}

} // namespace

void Ranking::Auth(GamesCallback callBack) {
    GamesService().SignIn(orLog(std::move(callBack), "Auth Success", "Auth Fail"));
}

void Ranking::ShowLeaderboardUI(engine::World& world) {
    GamesService().ShowLeaderboardUI(world);
}

void Ranking::ShowAchievementsUI(engine::World& world) {
    GamesService().ShowAchievementsUI(world);
}

void Ranking::ReportGameOverData(PlayTypeMode playTypeMode, std::int64_t score, std::int32_t level,
                                 GamesCallback callBack) {
    const std::string scoreBoard = LeaderboardScoreId(playTypeMode);
    // An empty score board id marks a way of playing without boards, and this one test guards the
    // level report as well.
    if (scoreBoard.empty()) {
        return;
    }
    // The callback is copied, not moved, because the second report needs it too; a caller's
    // callback can therefore run twice for one game over, once per board.
    ReportScore(scoreBoard, score, callBack);
    ReportScore(LeaderboardLevelId(playTypeMode), level, callBack);
}

void Ranking::ReportScore(const std::string& leaderboardId, std::int64_t score,
                          GamesCallback callBack) {
    GamesService().ReportScore(
        leaderboardId, score,
        orLog(std::move(callBack), "Success to send score", "Fail to send score"));
}

void Ranking::ReportProgress(const std::string& achievementKey, float percent,
                             GamesCallback callBack) {
    GamesService().ReportProgress(achievementKey, percent,
                                  orLog(std::move(callBack),
                                        "Success to send achievement:" + achievementKey,
                                        "Fail to send achievement"));
}

bool Ranking::CanConnect() {
    return GamesService().IsReachable() && SceneParameter::Instance().IsLoginInGameCenter();
}

void Ranking::ReportBestScore(ScoreDataController& scores, std::int32_t playTypeMode) {
    if (!CanConnect() || scores.IsSentData(playTypeMode)) {
        return;
    }
    ReportGameOverData(static_cast<PlayTypeMode>(playTypeMode), scores.GetBestScore(playTypeMode),
                       scores.GetBestLevel(playTypeMode));
    scores.SentData(playTypeMode);
}

void Ranking::ReportEarnedAchievements(ConfigDataController& config) {
    // The connection is tested before any achievement is asked about, so an offline game over
    // leaves them all for a later one.
    if (!CanConnect()) {
        return;
    }
    for (std::int32_t index = 0; index < AchievementInfo::Count; ++index) {
        if (config.CheckSendAchievement(index)) {
            ReportProgress(AchievementInfo::GetId(index), 100.0f);
        }
    }
}

} // namespace zt
