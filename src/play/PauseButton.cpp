#include "play/PauseButton.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "platform/Log.h"
#include "play/GameController.h"

namespace zt {

void PauseButton::Start() {
    if (engine::SceneObject* object = World().FindWithTag("GameController")) {
        gameController = object->GetComponent<GameController>();
    }
    if (gameController == nullptr) {
        platform::Log("PauseButton: no GameController in the scene");
    }
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->onClick = [this] { TapPauseButton(); };
    } else {
        platform::Log("PauseButton: no Button on " + Object().Name());
    }
}

void PauseButton::TapPauseButton() {
    if (gameController != nullptr) {
        gameController->TapPauseButton();
    }
}

} // namespace zt
