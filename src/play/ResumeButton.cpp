/*
 * Connects a button's click to a GameStatus::Playing broadcast on the object tagged
 * GameController, logging when either is absent.
 */
#include "play/ResumeButton.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "platform/Log.h"
#include "play/IRecieveGameStatus.h"

namespace zt {

void ResumeButton::Start() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        // The callback holds a raw pointer to this component, so it must not run after the
        // component is destroyed.
        button->onClick = [this] { TapResumeButton(); };
    } else {
        platform::Log("ResumeButton: no Button on " + Object().Name());
    }
}

void ResumeButton::TapResumeButton() {
    if (engine::SceneObject* controller = World().FindWithTag("GameController")) {
        controller->Broadcast(&IRecieveGameStatus::OnRecieveGameStatus, GameStatus::Playing);
    } else {
        platform::Log("ResumeButton: no GameController in the scene");
    }
}

} // namespace zt
