/*
 * Holds an on/off state and keeps a child object's visibility matched to it. Taps and code both go
 * through SetIsOn, which ignores an unchanged value, updates the child and then calls the
 * listener, so the listener sees the finished state.
 */
#include "engine/render/Toggle.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/render/Button.h"

namespace zt::engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    showCheckmark();
    if (notify && onValueChanged) {
        onValueChanged(isOn_);
    }
}

Vec2 Toggle::HitSize() const {
    return HitSizeOf(*this, size);
}

void Toggle::OnPointerUp(Vec2, bool over) {
    // A release outside the toggle leaves it unchanged.
    if (over) {
        SetIsOn(!isOn_);
    }
}

void Toggle::Awake() {
    showCheckmark();
}

void Toggle::showCheckmark() {
    if (SceneObject* mark = Object().FindChild("Checkmark")) {
        mark->SetActive(isOn_);
    }
}

void Toggle::Configure(const nlohmann::ordered_json& properties) {
    ReadBool(properties, "isOn", isOn_, "Toggle");
    ReadBool(properties, "interactable", interactable, "Toggle");
    ReadVec2(properties, "size", size, "Toggle");
}

} // namespace zt::engine
