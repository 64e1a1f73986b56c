#pragma once

// A video network of the desktop edition: instead of an advertiser's video it plays the game's
// own short film (UIRewardVideo) over whatever is on screen. It has a video ready while the
// rewarded-video setting says so (AdController::SetVideosReady); network A's video must be
// asked for once before it is ready, as the real network's must be loaded.

#include "services/AdController.h"

#include <string>

namespace zt::engine {
class World;
}

namespace zt {

class LocalVideoNetwork : public IRewardedVideoNetwork {
public:
    // name is the network's letter, for the film and the log.
    LocalVideoNetwork(engine::World& world, std::string name);

    bool IsInitialized() const override { return initialized; }
    void Initialize() override { initialized = true; }
    bool IsReady() const override;
    void Load() override;
    void Show(std::function<void(VideoEnd)> ended) override;

private:
    engine::World& world;
    std::string name;
    bool initialized = false;
    // Network A keeps no video until one is asked for.
    bool loaded;
};

} // namespace zt
