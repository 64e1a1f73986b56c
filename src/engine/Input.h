#pragma once

// What the player and the operating system did since the last frame, as the frame loop sees
// it: one touch (or the primary mouse button) as the ordered stream of its samples since the
// last frame, the back key, and the application events. Multi-touch is off: a second finger is
// ignored by the backends.
//
// A finger can cross several cells of the board between two frames (a phone reports touches
// far more often than the game draws), so the touch is never reduced to its last position: a
// frame carries where it went down, every point it moved through and where it lifted.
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

// One report of the touch: it went down, moved while held, or lifted, at a screen point.
struct TouchSample {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vec2 position;
    friend bool operator==(const TouchSample&, const TouchSample&) = default;
};

// What a backend reports at the start of a frame.
struct FrameInput {
    // Every sample since the last frame, in the order they happened. A backend reports moves
    // only while the touch is held; the world ignores a down while held and a lift while not.
    std::vector<TouchSample> touches;
    bool backKeyDown = false;  // the back key (Escape on a desktop) went down
    std::vector<Key> keysDown; // went down since the last frame, in order (no auto-repeat)
    std::vector<AppEvent> events;
};

// The frame brings something from the player or the operating system.
inline bool HasInput(const FrameInput& input) {
    return !input.touches.empty() || input.backKeyDown || !input.keysDown.empty() ||
           !input.events.empty();
}

// The touch as game code reads it through World::Input(): how it stands after this frame's
// samples, and the samples themselves for whoever follows the finger's whole way.
struct TouchState {
    bool held = false;
    Vec2 position;      // screen pixels, y down; the last known point, also after a lift
    bool began = false; // went down this frame (even if it lifted again)
    bool ended = false; // lifted this frame
    std::vector<TouchSample> samples; // this frame's, in order; none when nothing happened
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(ScreenSize, ScreenSize) = default;
};

} // namespace zt::engine
