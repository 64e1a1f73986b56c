/*
 * A video is ready only when the network is initialised, a video is loaded and the shared videos
 * setting allows it.
 */
#include "screens/LocalVideoNetwork.h"

#include "engine/World.h"
#include "platform/Log.h"
#include "screens/UIRewardVideo.h"

#include <utility>

namespace zt {

// this->name reads the member, as the parameter has been moved from by then.
LocalVideoNetwork::LocalVideoNetwork(engine::World& world, std::string name)
    : world(world), name(std::move(name)), loaded(this->name != "A") {}

bool LocalVideoNetwork::IsReady() const {
    return initialized && loaded && AdController::VideosReady();
}

void LocalVideoNetwork::Load() {
    loaded = true;
}

void LocalVideoNetwork::Show(std::function<void(VideoEnd)> ended) {
    if (name == "A") {
        loaded = false; // one video per load
    }
    if (!UIRewardVideo::Play(world, std::move(ended))) {
        platform::Log("LocalVideoNetwork " + name + ": the film could not be shown");
    }
}

} // namespace zt
