#include "play/PauseButton.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "platform/Log.h"
#include "play/GameController.h"
#include "presentation/PositionInfo.h"

namespace zt {

void PauseButton::Start() {
    // The template places the button for the 568-unit column, where the bottom bar stands at
    // -256; the button keeps its place beside the bottom bar wherever the screen's arrangement
    // puts the bar (UIPlay).
    const engine::Vec3 p = Object().LocalPosition();
    const ScreenLayout layout = PositionInfo::Layout();
    constexpr float baseBottom = -256.0f;
    Object().SetLocalPosition({p.x + layout.panelX, p.y + layout.bottomY - baseBottom, p.z});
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
