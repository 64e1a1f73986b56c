#include "play/PauseButton.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "platform/Log.h"
#include "play/GameController.h"
#include "presentation/PositionInfo.h"

namespace zt {

void PauseButton::Start() {
    // The template places the button for the 568-unit layout; a taller screen moves the bottom
    // bar down (UIPlay), and the button keeps the same distance from the bottom edge with it.
    const engine::Vec3 p = Object().LocalPosition();
    const float reference = 568.0f / 2.0f;
    const float bottom = static_cast<float>(PositionInfo::GetScreenHeight()) / 2.0f;
    Object().SetLocalPosition({p.x, p.y + reference - bottom, p.z});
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
