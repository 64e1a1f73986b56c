#pragma once

// A horizontal slider on a canvas: pressing or dragging along it sets the value from where the
// pointer is across its width (the left edge is minValue, the right edge maxValue; the other
// way round when reversed, as in a right-to-left row), calling
// onValueChanged for every change. Its children show the value when present: "Fill" (an Image
// filled horizontally to the share of the range) and "Handle" (moved along the width). Hit area
// as for Button.

#include "engine/Component.h"
#include "engine/render/Canvas.h"

#include <functional>

namespace zt::engine {

class Slider : public Component, public PointerTarget {
public:
    std::function<void(float)> onValueChanged;
    bool interactable = true;
    Vec2 size{0.0f, 0.0f};
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;

    float Value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); notify as for Toggle::SetIsOn.
    void SetValue(float value, bool notify = true);
    // The value as a share of the range, 0..1.
    float NormalizedValue() const;
    // The minimum at the right edge and the fill growing from there; the value stays.
    void SetReversed(bool reversed);
    bool Reversed() const { return reversed_; }

    bool Interactable() const override { return interactable; }
    Vec2 HitSize() const override;
    void OnPointerDown(Vec2 local) override;
    void OnPointerDrag(Vec2 local) override;

    void Awake() override;
    // "value", "minValue", "maxValue", "wholeNumbers", "interactable", "size".
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    void setFromPointer(Vec2 local);
    void showValue();
    float value_ = 0.0f;
    bool reversed_ = false;
};

} // namespace zt::engine
