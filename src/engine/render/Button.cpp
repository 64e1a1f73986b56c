/*
 * Turns pointer calls into clicks: the press saves the object's scale and shrinks it, and the
 * release restores it and clicks if the pointer is still over the button.
 */
#include "engine/render/Button.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/render/Image.h"

namespace zt::engine {

Vec2 HitSizeOf(const Component& component, Vec2 own) {
    // Both sides must be positive: {100, 0} counts as unset and takes the image's size, or zero
    // without an Image.
    if (own.x > 0.0f && own.y > 0.0f) {
        return own;
    }
    if (const auto* image = component.Object().GetComponent<Image>()) {
        return image->size;
    }
    return {};
}

void Button::Click() {
    if (interactable && onClick) {
        onClick();
    }
}

Vec2 Button::HitSize() const {
    return HitSizeOf(*this, size);
}

void Button::OnPointerDown(Vec2) {
    pressed_ = true;
    restingScale_ = Object().LocalScale();
    Object().SetLocalScale(restingScale_ * 0.94f);
}

void Button::OnPointerUp(Vec2, bool over) {
    if (pressed_) {
        Object().SetLocalScale(restingScale_);
    }
    // Cleared before Click(), so onClick finds the button already at rest.
    pressed_ = false;
    if (over) {
        Click();
    }
}

void Button::Configure(const nlohmann::ordered_json& properties) {
    ReadBool(properties, "interactable", interactable, "Button");
    ReadVec2(properties, "size", size, "Button");
}

} // namespace zt::engine
