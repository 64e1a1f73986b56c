#include "services/GamesService.h"

#include "platform/Log.h"

namespace zt {
namespace {

class LocalGamesService : public IGamesService {
public:
    void SignIn(std::function<void(bool)> done) override {
        if (done) {
            done(true);
        }
    }
    void ShowLeaderboardUI() override {
        platform::Log("GamesService: this edition has no leaderboard screen");
    }
    void ShowAchievementsUI() override {
        platform::Log("GamesService: this edition has no achievements screen");
    }
};

IGamesService* current = nullptr;

} // namespace

IGamesService& GamesService() {
    static LocalGamesService local;
    return current != nullptr ? *current : local;
}

void SetGamesService(IGamesService* service) {
    current = service;
}

} // namespace zt
