#include "screens/SceneLoading.h"

#include "engine/World.h"
#include "screens/LoadingController.h"

#include <memory>

namespace zt {

engine::Routine LoadSceneInBackground(engine::World& world, std::string scene,
                                      float waitAfterStart) {
    const std::shared_ptr<engine::SceneLoad> load = world.LoadSceneAsync(scene);
    if (!load) {
        co_return; // logged by the world
    }
    if (LoadingController* screen = world.FindComponent<LoadingController>()) {
        screen->Follow(load);
    }
    if (waitAfterStart > 0.0f) {
        co_await engine::WaitSeconds(waitAfterStart);
    }
    while (true) {
        if (load->IsDone()) {
            co_return;
        }
        if (load->Progress() >= 0.9f) {
            load->AllowActivation();
        }
        co_await engine::NextFrame();
    }
}

} // namespace zt
