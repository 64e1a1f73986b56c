#pragma once

// The games server for one run: where it is (--server, else ZENTAROW_SERVER, else the build's
// ZT_SERVER_URL; none of them: no server, and the game keeps everything on this computer as
// before), and the online service installed for as long as the run plays.

#include "app/CommandLine.h"
#include "app/ReplayFile.h"

#include <memory>
#include <optional>
#include <string>

namespace zt::engine {
class World;
}

namespace zt::app {

std::optional<std::string> ServerAddress(const Options& options);

class OnlineSession {
public:
    // The service for the address, over the current data folder, installed as the games
    // service, the online games and the analytics service; nullptr without an address, and for
    // a replay or a simulation, which never talk to a server.
    static std::unique_ptr<OnlineSession> Begin(const Options& options);
    // Uninstalls the service; the save still owed waits in the outbox for the next run.
    ~OnlineSession();
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // Gives the service its frames: a persistent object of the world polls it.
    void Attach(engine::World& world);
    // Sends a finished game with its replay (compressed) in place of its score report; a
    // replay the server could not accept (a game resumed from a save) is not sent, and the
    // report goes on its own.
    void SendGame(const ReplayFile& replay);

private:
    struct Parts;
    explicit OnlineSession(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

} // namespace zt::app
