#pragma once

// The camera that sees the world: perspective, at its object's position (the game puts it at
// z = -10, looking toward +z) with a vertical field of view of 60 degrees, which shows the 6 × 6
// board across a 320 × 568 layout.
//
// Screen points are pixels of the output (window or offscreen image), origin top left, y down,
// the same as World::Input().position; their z is the distance in front of the camera, so
// ScreenToWorldPoint({x, y, 10}) from z = -10 lands on the board's plane z = 0.
//
// Image effects: SetBlur and SetGlow switch a whole-view effect on and off. The effect applies to
// the world and leaves the overlay canvases sharp; its cached image is released on the first
// frame drawn after the last camera switched it off.

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/render/DrawSpace.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <string>

namespace zt::engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearBackground = true;
    int depth = 0; // cameras draw in increasing depth

    // The perspective of this camera on an output of the world's screen size.
    Perspective View() const;
    Perspective ViewFor(ScreenSize screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    void SetBlur(bool on) { blur_ = on; }
    bool BlurOn() const { return blur_; }
    void SetGlow(bool on) { glow_ = on; }
    bool GlowOn() const { return glow_; }

    // Renders this camera now (its world and the canvases drawn with it, without the overlay
    // canvases) into an output scale times the screen and returns the pixels of area (pixels of
    // that output), clipped to it. A device that draws it smaller gives the same part of the
    // view at its own size. Nothing, with a log line, when the run has no drawing device.
    std::optional<PixelImage> Capture(const PixelRect& area, int scale = 1);
    // Capture, then write the image as PNG or JPEG (by the extension of path), replacing an
    // earlier file. False with a log line on failure.
    bool CaptureToFile(const PixelRect& area, const std::string& path);

    // The camera tagged "MainCamera", else the first camera of the running scenes; nullptr if
    // there is none.
    static Camera* Main(const engine::World& world);

    // "fieldOfView", "backgroundColor", "clearBackground", "depth", "blur", "glow".
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    bool blur_ = false;
    bool glow_ = false;
};

} // namespace zt::engine
