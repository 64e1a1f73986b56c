#pragma once

// The browser edition of the engine's Backend: the page's canvas is the window, drawn through
// WebGL (GlRenderer) or, on a browser without it, the 2D canvas (CanvasRenderer). The one touch
// is the first finger (or the mouse's primary button) on the canvas, reported as every point
// the browser measured (the coalesced ones between two pointer events included); a second
// finger is ignored. Escape and the browser's back gesture are the back key, the arrows, keypad,
// Space, Enter, Backspace and Tab are the game's keys as on the desktop; the page being hidden
// (another tab, the phone's home screen, the tab closing) pauses the app and being shown again
// resumes it. The canvas fills the page at the device pixel ratio, so the screen size, and the
// layout's device type with it, follows the phone's real aspect ratio.
//
// The browser calls the frame loop (requestAnimationFrame), not the other way round:
// RunWebFrameLoop hands the loop to the page and returns. Frames run at the world's target
// frame rate, each at an animation frame; in between the page waits on a timer, not on the
// display's animation frames. While nothing moves (a few frames in
// a row with no input that drew the picture already shown) the loop asks for no animation
// frames: it runs a frame from a timer a few times a second, so the world's clocks, routines
// and sounds go on, and any event wakes it at once (engine/StillFrames.h: the desktop window
// follows the same rule).

#include "engine/Backend.h"
#include "engine/render/RenderDevice.h"
#include "engine/web/PageRenderer.h"

#include <memory>
#include <string>

namespace zt::engine::web {

class WebBackend final : public Backend, public RenderDevice {
public:
    // Attaches to the page's canvas (the element with id "game") and becomes the run's drawing
    // device.
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    FrameInput PollInput(std::int64_t frame) override;
    ScreenSize Screen() const override;
    float FrameTime(int targetFrameRate) override;
    void Present(World& world) override;
    void WaitForNextFrame(int) override {}
    // What the last Present put on the canvas, and whether the last poll brought any input.
    FrameShown LastShown() const { return shown_; }
    bool LastHadInput() const { return hadInput_; }

    // The page's own canvas: a capture is the output's size whatever the scale.
    Renderer& CaptureRenderer(int scale = 1) override;
    // Writes PNG or JPEG (by the extension) into the module's file system.
    [[nodiscard]] bool WriteImage(const PixelImage& image, const std::string& path) override;

private:
    // The page's WebGL where it has it, else its 2D canvas.
    std::unique_ptr<PageRenderer> renderer_;
    FrameShown shown_;
    bool hadInput_ = false;
    bool held_ = false;
    bool paused_ = false;
    Vec2 position_;
    double lastTick_ = 0.0;
};

// Runs the world's frames from the page's animation frames, for as long as the page lives.
// Neither the world nor the backend is owned; both must outlive the page (main's statics).
// frames, when given, is a backend wrapping this one that the frames run through instead.
void RunWebFrameLoop(World& world, WebBackend& backend, Backend* frames = nullptr);

// The world the loop runs (nullptr before RunWebFrameLoop), for the page's test probe.
World* ProbedWorld();

} // namespace zt::engine::web
