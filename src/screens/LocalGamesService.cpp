#include "screens/LocalGamesService.h"

#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "persistence/RankingDataController.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"
#include "screens/ScreenTemplates.h"

namespace zt {
namespace {

// A report before a successful sign-in has nowhere to go.
bool signedIn(const RankingDataController& record) {
    if (record.IsOpen()) {
        return true;
    }
    platform::Log("LocalGamesService: not signed in; the report is dropped");
    return false;
}

void answer(const GamesCallback& done, bool success) {
    if (done) {
        done(success);
    }
}

void showScreen(engine::World& world, const char* part) {
    // The screens show what is stored even when no sign-in has run in this process yet.
    RankingDataController& record = RankingDataController::Instance();
    if (!record.IsOpen()) {
        record.Open();
    }
    // The screen is a canvas of its own, drawn over the scene's.
    InstantiateScreenTemplate(world, ConfigDataController::Instance().GetSkinId(), part);
}

} // namespace

void LocalGamesService::SignIn(GamesCallback done) {
    RankingDataController& record = RankingDataController::Instance();
    const bool opened = record.Open();
    // Files left alone have said why in a line of their own.
    if (!opened && !record.FilesLeftAlone()) {
        platform::Log("LocalGamesService: the ranking record can be neither read nor written");
    }
    answer(done, opened);
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, std::int64_t score,
                                    GamesCallback done) {
    RankingDataController& record = RankingDataController::Instance();
    if (!signedIn(record)) {
        answer(done, false);
        return;
    }
    record.AddReport(leaderboardId, score, platform::SystemTime::Now());
    answer(done, record.SaveData());
}

void LocalGamesService::ReportProgress(const std::string& achievementId, float percent,
                                       GamesCallback done) {
    RankingDataController& record = RankingDataController::Instance();
    if (!signedIn(record)) {
        answer(done, false);
        return;
    }
    if (percent < 100.0f) {
        answer(done, true);
        return;
    }
    record.Unlock(achievementId, platform::SystemTime::Now());
    answer(done, record.SaveData());
}

void LocalGamesService::ShowLeaderboardUI(engine::World& world) {
    showScreen(world, LeaderboardTemplate);
}

void LocalGamesService::ShowAchievementsUI(engine::World& world) {
    showScreen(world, AchievementsTemplate);
}

} // namespace zt
