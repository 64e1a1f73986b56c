#include "app/Scenes.h"

#include "app/GameScene.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ButtonFocus.h"
#include "engine/render/RenderComponents.h"
#include "screens/GameSceneRegistration.h"
#include "screens/MenuScene.h"

namespace zt::app {

void RegisterScenes(engine::World& world, bool openGameDirectly) {
    engine::RegisterRenderComponents(world.Templates());
    engine::RegisterAudioComponents(world.Templates());
    RegisterGameScene(world);
    // The flag is captured by value because the builder runs after this function has returned.
    world.RegisterScene("SceneControl", [openGameDirectly](engine::World& w) {
        BuildSceneControlScene(w, openGameDirectly);
        // Tab and Enter reach the buttons of every screen from here on.
        engine::SceneObject& focus = w.CreateObject("KeyboardFocus");
        focus.AddComponent<engine::ButtonFocus>();
        // Without this the focus object would go with the start-up scene.
        w.DontDestroyOnLoad(focus);
    });
    world.RegisterScene("Menu", BuildMenuScene);
}

} // namespace zt::app
