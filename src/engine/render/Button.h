#pragma once

// A button on a canvas: a tap that goes down and comes up inside it calls onClick. Its hit area
// is `size`, or, while that is zero, the size of the Image on the same object. While pressed the
// object is drawn slightly smaller, so the player sees the press.

#include "engine/Component.h"
#include "engine/render/Canvas.h"

#include <functional>

namespace zt::engine {

class Button : public Component, public PointerTarget {
public:
    std::function<void()> onClick;
    bool interactable = true;
    Vec2 size{0.0f, 0.0f};

    // What a tap does, for code that presses the button itself.
    void Click();
    bool IsPressed() const { return pressed_; }

    bool Interactable() const override { return interactable; }
    Vec2 HitSize() const override;
    void OnPointerDown(Vec2 local) override;
    void OnPointerUp(Vec2 local, bool over) override;

    // "interactable", "size".
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    bool pressed_ = false;
    Vec3 restingScale_{1.0f, 1.0f, 1.0f};
};

// The hit size of an interactive component: its own when set, else its object's Image's.
Vec2 HitSizeOf(const Component& component, Vec2 own);

} // namespace zt::engine
