#pragma once

// Takes every tap that lands on its object's Image and does nothing with it, so the screen
// beneath a full-screen one gets none. It is no button: the keyboard's Tab never stops on it.

#include "engine/Component.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"

namespace zt {

class TapBlocker : public engine::Component, public engine::PointerTarget {
public:
    bool Interactable() const override { return true; }
    engine::Vec2 HitSize() const override { return engine::HitSizeOf(*this, {0.0f, 0.0f}); }
};

} // namespace zt
