#include "app/Scenes.h"

#include "app/GameScene.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderComponents.h"
#include "screens/MenuScene.h"

namespace zt::app {

void RegisterScenes(engine::World& world, bool openGameDirectly) {
    engine::RegisterRenderComponents(world.Templates());
    engine::RegisterAudioComponents(world.Templates());
    RegisterGameScene(world);
    world.RegisterScene("SceneControl", [openGameDirectly](engine::World& w) {
        BuildSceneControlScene(w, openGameDirectly);
    });
    world.RegisterScene("Menu", BuildMenuScene);
}

} // namespace zt::app
