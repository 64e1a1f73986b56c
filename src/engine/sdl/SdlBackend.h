#pragma once

// The window edition of the engine's Backend: a real, resizable, high-DPI aware window drawn
// through SdlRenderer. The primary mouse button or the first finger on a touch screen is the
// one touch, reported as every event it made since the last frame (the press, each motion, the
// release), not only where it ended up; Escape and the Android back key are the back key,
// minimising or losing focus pauses the app and coming back resumes it, and closing the window
// quits. The loop is paced to the target frame rate; vertical sync follows the world's setting
// (World::SetVerticalSync), which the game leaves off.
//
// A frame that draws the picture already shown is not shown again, and once frames are still the
// loop waits for an event, or a few times a second at most (engine/StillFrames.h, the rule the
// page follows too).
//
// Positions are reported in the renderer's output pixels (on a high-DPI screen, more than the
// window's size in points), the same pixels the cameras and canvases draw in.

#include "engine/Backend.h"
#include "engine/Math.h"
#include "engine/render/RenderDevice.h"

#include <memory>
#include <string>

namespace zt::engine::sdl {

class SdlRenderer;

class SdlBackend final : public Backend, public RenderDevice {
public:
    // Opens the window (size in points); nullptr with one log line when there is no display.
    static std::unique_ptr<SdlBackend> Open(ScreenSize size, const std::string& title);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    FrameInput PollInput(std::int64_t frame) override;
    ScreenSize Screen() const override;
    float FrameTime(int targetFrameRate) override;
    void Present(World& world) override;
    void WaitForNextFrame(int targetFrameRate) override;

    Renderer& CaptureRenderer(int scale = 1) override;
    [[nodiscard]] bool WriteImage(const PixelImage& image, const std::string& path) override;
    // With keep on, each presented frame is also read back, and LastFrame gives the last one
    // (empty before the first, or with keep off).
    void KeepLastFrame(bool keep);
    PixelImage LastFrame() const;
    // How many frames put a new picture in the window, and whether the loop rests now.
    std::int64_t ShownFrames() const;
    bool Resting() const;

    // Synthetic input, queued exactly as the window system's own events would be: for tests and
    // scripted demos. Points are window points.
    enum class MouseAction { Down, Move, Up };
    void PushMouse(MouseAction action, Vec2 windowPoint);
    void PushBackKey();
    // The window minimised (true) or restored (false).
    void PushMinimised(bool minimised);
    void PushQuit();

private:
    struct State;
    explicit SdlBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace zt::engine::sdl
