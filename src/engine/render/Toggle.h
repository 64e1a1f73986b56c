#pragma once

// An on/off switch on a canvas: a tap inside flips it and calls onValueChanged with the new
// value. The child named "Checkmark", when there is one, is shown while the toggle is on. Hit
// area as for Button.

#include "engine/Component.h"
#include "engine/render/Canvas.h"

#include <functional>

namespace zt::engine {

class Toggle : public Component, public PointerTarget {
public:
    std::function<void(bool)> onValueChanged;
    bool interactable = true;
    Vec2 size{0.0f, 0.0f};

    bool IsOn() const { return isOn_; }
    // notify: call onValueChanged when the value changes (a screen that restores a stored value
    // passes false).
    void SetIsOn(bool on, bool notify = true);

    bool Interactable() const override { return interactable; }
    Vec2 HitSize() const override;
    void OnPointerUp(Vec2 local, bool over) override;

    void Awake() override;
    // "isOn", "interactable", "size".
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    void showCheckmark();
    bool isOn_ = false;
};

} // namespace zt::engine
