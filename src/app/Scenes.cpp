#include "app/Scenes.h"

#include "app/GameScene.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderComponents.h"

namespace zt::app {

SceneSet RegisterScenes(engine::World& world) {
    engine::RegisterRenderComponents(world.Templates());
    engine::RegisterAudioComponents(world.Templates());
    RegisterGameScene(world);
    // Until the start-up and menu scenes exist, the start-up scene opens the game directly.
    world.RegisterScene("SceneControl", [](engine::World& w) {
        w.CreateObject("SceneControl");
        w.SetTargetFrameRate(25);
        if (auto load = w.LoadSceneAsync("Game")) {
            load->AllowActivation();
        }
    });
    return SceneSet{true};
}

} // namespace zt::app
