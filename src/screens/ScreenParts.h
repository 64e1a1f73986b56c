#pragma once

// Finding the parts of a screen's own template and wiring its buttons, for the screens that
// slide their panel in as the pause screen does (the pause screen, the settings screen and the
// settings panel they share). A missing part is one log line naming the owner, except where a
// theme may leave the part out.

#include "engine/SceneObject.h"
#include "presentation/SceneParts.h"

#include <functional>
#include <string_view>

namespace zt::engine {
class Image;
class SceneObject;
} // namespace zt::engine

namespace zt {

// Depth first, without a log line: for parts a theme may leave out.
engine::SceneObject* FindOptionalPart(engine::SceneObject& root, std::string_view name);

template <typename T>
T* PartComponent(engine::SceneObject& root, std::string_view name, std::string_view owner) {
    engine::SceneObject* object = FindPart(root, name, owner);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void BindButton(engine::SceneObject& root, std::string_view name, std::string_view owner,
                std::function<void()> action);

// The image tagged "PanelPauseBackground" that fades in behind the screen and the panel tagged
// "PanelPauseFame" whose children slide; each is nullptr, with a log line, when the screen's
// own tree does not hold it (another screen's part of that tag does not count).
struct SlidingScreenParts {
    engine::Image* background = nullptr;
    engine::SceneObject* panel = nullptr;
};
SlidingScreenParts FindSlidingScreenParts(engine::SceneObject& root, std::string_view owner);

} // namespace zt
