#pragma once

// What the player and the operating system did since the last frame, as the frame loop sees
// it: one touch (or the primary mouse button) sampled once per frame, the back key, and the
// application events. Multi-touch is off: a second finger is ignored by the backends.
//
// Positions are in screen pixels with the origin at the top-left corner and y growing
// downward, as windows and touch screens count them. (Interface canvases count y upward; the
// conversion belongs to the camera and canvas code.)

#include "engine/Math.h"

#include <vector>

namespace zt::engine {

// Keys the game plays with besides the back key (Escape): the board cursor moves with the
// arrows and the keypad's corners (diagonals), Space and Enter trace, Tab walks the buttons.
enum class Key {
    Up,
    Down,
    Left,
    Right,
    UpLeft,
    UpRight,
    DownLeft,
    DownRight,
    Space,
    Enter,
    Backspace,
    Tab,
};

enum class AppEvent {
    Pause,  // sent to the background, minimised or lost focus
    Resume, // back in front
    Quit,   // the app is closing
};

// What a backend reports at the start of a frame.
struct FrameInput {
    bool touchHeld = false;
    Vec2 touchPosition;         // the last known position, also after the touch lifted
    bool touchWentDown = false; // went down since the last frame (even if it lifted again)
    bool touchWentUp = false;   // lifted since the last frame
    bool backKeyDown = false;   // the back key (Escape on a desktop) went down
    std::vector<Key> keysDown;  // went down since the last frame, in order (no auto-repeat)
    std::vector<AppEvent> events;
};

// The touch as game code reads it through World::Input().
struct TouchState {
    bool held = false;
    Vec2 position;      // screen pixels, y down
    bool began = false; // went down this frame
    bool ended = false; // lifted this frame
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(ScreenSize, ScreenSize) = default;
};

} // namespace zt::engine
