#include "services/GamesService.h"

#include "platform/Log.h"

namespace zt {
namespace {

// Stands in until the screens install the local service; every report fails, so nothing
// is taken as sent.
class NoGamesService final : public IGamesService {
public:
    void SignIn(GamesCallback done) override { fail(done); }
    bool IsReachable() const override { return false; }
    void ReportScore(const std::string&, std::int64_t, GamesCallback done) override { fail(done); }
    void ReportProgress(const std::string&, float, GamesCallback done) override { fail(done); }
    void ShowLeaderboardUI(engine::World&) override { missing(); }
    void ShowAchievementsUI(engine::World&) override { missing(); }

private:
    static void fail(const GamesCallback& done) {
        missing();
        if (done) {
            done(false);
        }
    }
    static void missing() { platform::Log("GamesService: no games service is installed"); }
};

IGamesService* current = nullptr;
IGamesService* local = nullptr;

} // namespace

IGamesService& GamesService() {
    static NoGamesService none;
    if (current != nullptr) {
        return *current;
    }
    return local != nullptr ? *local : none;
}

void SetGamesService(IGamesService* service) {
    current = service;
}

void SetLocalGamesService(IGamesService* service) {
    local = service;
}

} // namespace zt
