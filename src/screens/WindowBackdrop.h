#pragma once

// The dimmed screen behind a message window, so the window reads as the one thing to look at
// and nothing of the screen beneath shows through it. It is an image child of the window that
// covers the whole interface: the window slides, the backdrop stays centred on the canvas, and
// its darkness follows how far the window has come in (the window's motion), or grows over a
// fifth of a second for a window that does not move.
//
// Template type "WindowBackdrop"; property "alpha", the darkness while the window rests
// (default 0.6). The object's Image gives the colour.

#include "engine/Component.h"

namespace zt::engine {
class Image;
}

namespace zt {

class WindowBackdrop : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.2f;

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

    float Alpha() const { return alpha; }

private:
    float presence();
    void place();

    engine::Image* image = nullptr;
    float alpha = 0.6f;
    float shownTime = 0.0f;
};

} // namespace zt
