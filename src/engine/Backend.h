#pragma once

// The seam between the engine and the machine it runs on. A backend polls the input and the
// application events at the start of a frame, tells the frame time and the screen size, draws
// and presents the world at the end of a frame, and paces the loop. Two implement it:
// engine/headless/ (no window, a fixed frame time, scripted input) and engine/sdl/ (a window).
// Game code never sees a backend; it reads the World.

#include "engine/Input.h"

#include <cstdint>

namespace zt::engine {

class World;

// Something that turns the world into a picture: the window's renderer, or an offscreen one a
// headless run uses to write a screenshot.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    virtual void Draw(World& world, ScreenSize screen) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The input of the frame about to run (frame numbers count from 0).
    virtual FrameInput PollInput(std::int64_t frame) = 0;
    virtual ScreenSize Screen() const = 0;
    // How far this frame advances the clocks. Headless: exactly 1 / targetFrameRate. With a
    // window: the real time since the last frame, capped so a stall does not jump the game.
    virtual float FrameTime(int targetFrameRate) = 0;
    // Draws the world as it stands after the frame and shows it.
    virtual void Present(World& world) = 0;
    // Waits until the next frame is due; headless returns at once.
    virtual void WaitForNextFrame(int targetFrameRate) = 0;
};

} // namespace zt::engine
