/*
 * Makes the game scene known to the world and builds its outermost objects. RegisterGameScene
 * names the component types first and then hands over BuildGameScene as the scene's builder, so
 * templates can refer to those types by the time the scene is built.
 */
#include "play/GameScene.h"

#include "autotrace/AutoTraceComponents.h"
#include "engine/SceneObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderComponents.h"
#include "platform/Log.h"
#include "play/CoinsComponents.h"
#include "play/GameController.h"
#include "play/InputController.h"
#include "play/ItemComponents.h"
#include "play/KeyboardCursor.h"
#include "play/PauseButton.h"
#include "play/TimeBarController.h"
#include "presentation/PresentationComponents.h"
#include "screens/ScreenComponents.h"

namespace zt {

void RegisterPlayComponents(engine::TemplateLibrary& templates) {
    templates.RegisterComponentType<InputController>("InputController");
    templates.RegisterComponentType<TimeBarController>("TimeBarController");
    templates.RegisterComponentType<PauseButton>("PauseButton");
}

void RegisterGameSceneComponents(engine::TemplateLibrary& templates) {
    engine::RegisterRenderComponents(templates);
    engine::RegisterAudioComponents(templates);
    RegisterPresentationComponents(templates);
    RegisterScreenComponents(templates);
    RegisterPlayComponents(templates);
    RegisterItemComponents(templates);
    RegisterCoinsComponents(templates);
    RegisterAutoTraceComponents(templates);
}

// The frame comes before the controller because GameController looks up its canvases and camera by
// tag. A missing frame is only logged, and the controller and the keyboard cursor are created all
// the same.
void BuildGameScene(engine::World& world) {
    if (world.Instantiate("Game/GameScene") == nullptr) {
        platform::Log("GameScene: the scene frame is missing; the game has no camera or canvases");
    }
    engine::SceneObject& controller = world.CreateObject("GameController");
    // InputController finds the object by this tag to send its status changes.
    controller.SetTag("GameController");
    controller.AddComponent<GameController>();
    world.CreateObject("KeyboardCursor").AddComponent<KeyboardCursor>();
}

void RegisterGameScene(engine::World& world) {
    RegisterGameSceneComponents(world.Templates());
    world.RegisterScene(GameSceneName, BuildGameScene);
}

} // namespace zt
