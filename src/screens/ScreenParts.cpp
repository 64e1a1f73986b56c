#include "screens/ScreenParts.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "platform/Log.h"

#include <string>

namespace zt {

engine::SceneObject* FindOptionalPart(engine::SceneObject& root, std::string_view name) {
    for (engine::SceneObject* child : root.Children()) {
        if (child->Name() == name) {
            return child;
        }
        if (engine::SceneObject* found = FindOptionalPart(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

void BindButton(engine::SceneObject& root, std::string_view name, std::string_view owner,
                std::function<void()> action) {
    if (auto* button = PartComponent<engine::Button>(root, name, owner)) {
        button->onClick = std::move(action);
    }
}

SlidingScreenParts FindSlidingScreenParts(engine::SceneObject& root, std::string_view owner) {
    SlidingScreenParts parts;
    engine::SceneObject* background = root.World().FindWithTag("PanelPauseBackground");
    if (background != nullptr && background->IsDescendantOf(root)) {
        parts.background = background->GetComponent<engine::Image>();
    }
    if (parts.background == nullptr) {
        platform::Log(std::string(owner) + ": no image tagged PanelPauseBackground");
    }
    parts.panel = root.World().FindWithTag("PanelPauseFame");
    if (parts.panel == nullptr || !parts.panel->IsDescendantOf(root)) {
        parts.panel = nullptr;
        platform::Log(std::string(owner) + ": no panel tagged PanelPauseFame");
    }
    return parts;
}

} // namespace zt
