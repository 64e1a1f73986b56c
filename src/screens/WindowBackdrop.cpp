#include "screens/WindowBackdrop.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "screens/MessageWindow.h"
#include "screens/UILevelUpController.h"

#include <algorithm>

namespace zt {

void WindowBackdrop::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadFloat(properties, "alpha", alpha, "WindowBackdrop");
}

void WindowBackdrop::Awake() {
    image = Object().GetComponent<engine::Image>();
    if (image != nullptr) {
        image->color.a = 0.0f;
    }
}

void WindowBackdrop::Update() {
    place();
    if (image != nullptr) {
        image->color.a = alpha * std::clamp(presence(), 0.0f, 1.0f);
    }
}

float WindowBackdrop::presence() {
    if (const engine::SceneObject* window = Object().Parent()) {
        if (const auto* message = window->GetComponent<MessageWindow>()) {
            return message->Motion().Presence();
        }
        if (const auto* levelUp = window->GetComponent<UILevelUpController>()) {
            return levelUp->Motion().Presence();
        }
    }
    shownTime += World().DeltaTime();
    return shownTime / FadeSeconds;
}

void WindowBackdrop::place() {
    if (const engine::Canvas* canvas = engine::CanvasOf(Object())) {
        Object().SetWorldPosition(canvas->Object().WorldPosition());
    }
}

} // namespace zt
