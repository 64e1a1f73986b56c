#pragma once

// The games service: the player's sign-in, the leaderboards and the achievements screens. The
// start-up scene signs in once per run; the menu opens the two screens.
//
// The game talks to IGamesService only. The desktop edition has no online account: its local
// service signs the player in at once as the one local player and, having no leaderboard or
// achievements screen of its own yet, says so in the log when asked to open one. Tests put a
// recording double in place with SetGamesService.

#include <functional>

namespace zt {

class IGamesService {
public:
    virtual ~IGamesService() = default;
    // Starts the sign-in; done(success) is called on the frame loop's thread, possibly at once.
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
};

// The service in use: the one set last, else the local one.
IGamesService& GamesService();
// Not owned; nullptr goes back to the local service.
void SetGamesService(IGamesService* service);

} // namespace zt
