#pragma once

// Reaching the buttons of any screen from the keyboard. Tab moves a focus frame to the next
// button or toggle of the topmost screen that has any (top to bottom, then left to right, and
// round again); Enter taps the focused one with the world's virtual finger, so it acts exactly
// as under a real touch. The focus goes when its button goes, when the mouse is used, or when
// another screen comes on top. One lives for the whole run, among the persistent objects.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <optional>

namespace zt::engine {

class SceneObject;

class ButtonFocus : public Component {
public:
    void Update() override;
    void OnDestroy() override;

    // The focused button or toggle, or nullptr.
    Component* Focused() const { return focused_.Get(); }

private:
    void focusNext();
    void clear();
    void frame(Component& target);

    Handle<Component> focused_;
    Handle<SceneObject> frame_;
    std::optional<Vec2> tapAt_; // the finger is down there for this frame, lifted the next
};

} // namespace zt::engine
