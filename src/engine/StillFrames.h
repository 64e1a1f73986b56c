#pragma once

// When a window on the world may stop drawing: the rule the page (engine/web) and the desktop
// window (engine/sdl) share. A frame whose drawing is the picture already shown (the same calls
// at the same size, nothing drawn or read outside them) is not shown again. After RestAfterFrames
// such frames in a row with no input the loop rests: it runs a frame every RestingPeriod only, so
// the world's clocks, routines and sounds go on, and any event wakes it at once. The period stays
// within a backend's longest frame (0.1 s), so no game time is lost to the cap, and a timer shown
// in whole seconds still ticks on time. A headless run has no window and never rests.

#include "engine/Input.h"

namespace zt::engine {

class StillFrames {
public:
    static constexpr int RestAfterFrames = 3;
    static constexpr double RestingPeriod = 0.08;

    // After each frame: whether it showed a new picture, and whether it had input (HasInput).
    void Note(bool newPicture, bool hadInput) { still_ = newPicture || hadInput ? 0 : still_ + 1; }
    // Something outside the frames needs a picture (the window was uncovered): rest no more.
    void Wake() { still_ = 0; }
    bool Resting() const { return still_ >= RestAfterFrames; }
    // Seconds from this frame's start to the next one's.
    double Period(int targetFrameRate) const {
        return Resting() ? RestingPeriod : 1.0 / (targetFrameRate > 0 ? targetFrameRate : 1);
    }

private:
    int still_ = 0;
};

} // namespace zt::engine
