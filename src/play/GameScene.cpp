#include "play/GameScene.h"

#include "engine/SceneObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "play/CoinsComponents.h"
#include "play/GameController.h"
#include "play/InputController.h"
#include "play/ItemComponents.h"
#include "play/KeyboardCursor.h"
#include "play/PauseButton.h"
#include "play/TimeBarController.h"

namespace zt {

void RegisterPlayComponents(engine::TemplateLibrary& templates) {
    templates.RegisterComponentType<InputController>("InputController");
    templates.RegisterComponentType<TimeBarController>("TimeBarController");
    templates.RegisterComponentType<PauseButton>("PauseButton");
    RegisterItemComponents(templates);
    RegisterCoinsComponents(templates);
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

} // namespace zt
