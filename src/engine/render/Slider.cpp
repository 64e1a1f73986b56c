#include "engine/render/Slider.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

namespace zt::engine {

void Slider::SetValue(float value, bool notify) {
    // std::clamp needs its lower bound first, so the ends are sorted: a range from 10 to 0 runs
    // backwards and still works.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        v = std::round(v);
    }
    if (v == value_) {
        return;
    }
    value_ = v;
    showValue();
    if (notify && onValueChanged) {
        onValueChanged(value_);
    }
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

Vec2 Slider::HitSize() const {
    return HitSizeOf(*this, size);
}

void Slider::OnPointerDown(Vec2 local) {
    setFromPointer(local);
}

void Slider::OnPointerDrag(Vec2 local) {
    setFromPointer(local);
}

void Slider::setFromPointer(Vec2 local) {
    const float width = HitSize().x;
    if (width <= 0.0f) {
        return;
    }
    const float across = std::clamp(local.x / width + 0.5f, 0.0f, 1.0f);
    const float share = reversed_ ? 1.0f - across : across;
    SetValue(minValue + (maxValue - minValue) * share);
}

void Slider::SetReversed(bool reversed) {
    reversed_ = reversed;
    showValue();
}

void Slider::Awake() {
    showValue();
}

void Slider::showValue() {
    const float share = NormalizedValue();
    if (SceneObject* fill = Object().FindChild("Fill")) {
        if (auto* image = fill->GetComponent<Image>()) {
            image->fillMethod = Image::FillMethod::Horizontal;
            image->fillOrigin = reversed_ ? 1 : 0;
            image->fillAmount = share;
        }
    }
    if (SceneObject* handle = Object().FindChild("Handle")) {
        Vec3 at = handle->LocalPosition();
        at.x = (reversed_ ? 0.5f - share : share - 0.5f) * HitSize().x;
        handle->SetLocalPosition(at);
    }
}

void Slider::Configure(const nlohmann::ordered_json& properties) {
    ReadFloat(properties, "minValue", minValue, "Slider");
    ReadFloat(properties, "maxValue", maxValue, "Slider");
    ReadBool(properties, "wholeNumbers", wholeNumbers, "Slider");
    ReadFloat(properties, "value", value_, "Slider");
    ReadBool(properties, "interactable", interactable, "Slider");
    ReadVec2(properties, "size", size, "Slider");
}

} // namespace zt::engine
