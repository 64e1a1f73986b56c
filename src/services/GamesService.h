#pragma once

// The games service: the player's sign-in, the leaderboards and the achievements, and the
// service's own screens for both. The start-up scene signs in once per run; the game-over
// screen reports; the menu opens the two screens. The game reaches it through Ranking
// (services/Ranking.h), which adds the game's rules and the default logging.
//
// The desktop edition has no online account: its local service (screens/LocalGamesService.h)
// keeps everything in a record of the data folder and shows its own in-game screens; the
// screens install it (SetLocalGamesService) since it draws them. Tests put a recording double
// in place with SetGamesService.

#include <cstdint>
#include <functional>
#include <string>

namespace zt::engine {
class World;
}

namespace zt {

// Called with the outcome on the frame loop's thread, possibly before the call returns.
using GamesCallback = std::function<void(bool success)>;

class IGamesService {
public:
    virtual ~IGamesService() = default;
    virtual void SignIn(GamesCallback done) = 0;
    // Whether reports can reach the service now (for an online service, the network).
    virtual bool IsReachable() const = 0;
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score,
                             GamesCallback done) = 0;
    virtual void ReportProgress(const std::string& achievementId, float percent,
                                GamesCallback done) = 0;
    // The service's screens, shown over the scene running in the world.
    virtual void ShowLeaderboardUI(engine::World& world) = 0;
    virtual void ShowAchievementsUI(engine::World& world) = 0;
};

// The service in use: the one set last, else the local one, else one that answers every
// call with a failure (a world without screens has no games service).
IGamesService& GamesService();
// Not owned; nullptr goes back to the local service.
void SetGamesService(IGamesService* service);
// The edition's own service, installed once at start-up. Not owned.
void SetLocalGamesService(IGamesService* service);

} // namespace zt
