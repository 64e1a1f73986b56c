#pragma once

// The slide that every small window of the game shares: it comes in from position 0, overshoots
// to position 1, settles on position 2, holds there for a counted phase and a timed wait, then
// leaves to position 3. Each leg and the counted phase take 0.2 seconds (progress grows by five
// times the frame time). The window that owns a motion decides what the counted phase shows,
// how long the wait lasts and what happens when it is gone; the motion only says when.

#include "engine/Math.h"

#include <array>

namespace zt {

class WindowMotion {
public:
    // The values are the windows' posStatus numbers.
    enum class Status {
        Start = 0,    // moving from position 0 to position 1
        CenterUp = 1, // moving from position 1 to position 2
        Center = 2,   // moving from position 2 to position 3 (leaving)
        End = 3,      // gone
        Update = 4,   // at position 2, counting
        Wait = 5,     // at position 2, waiting for the timed step
    };

    // What one step brought about, for the owner to react to.
    enum class Event {
        None,
        Settled, // reached position 2: the counted phase begins
        Counted, // the counted phase ended: start the timed wait, then call Leave()
        Gone,    // reached position 3: the window is finished
    };

    static constexpr float kSpeed = 5.0f;

    // Rises from 1000 below, overshoots 100 above, settles on `p`, leaves 1000 above.
    static std::array<engine::Vec3, 4> RisingPositions(engine::Vec3 p);
    // A banner near the top edge: drops from 160 above, dips 6 below, settles on `p` and goes
    // back up, never crossing what lies under it.
    static std::array<engine::Vec3, 4> DescendingPositions(engine::Vec3 p);
    // The time-mode level-up window: with r = (its height above the bottom edge of the
    // interface) / 568, it drops from 1000 r above `p` to 450 r, settles at 350 r and goes back
    // up to 1000 r. A window in the middle of a 568-high interface (284 above the bottom) has
    // r = 0.5.
    static std::array<engine::Vec3, 4> DroppingPositions(engine::Vec3 p, float heightAboveBottom);

    void SetPositions(const std::array<engine::Vec3, 4>& positions) { windowPosition = positions; }
    const std::array<engine::Vec3, 4>& Positions() const { return windowPosition; }

    // Back to position 0 with status Start.
    void Begin();
    // Advances one frame at `speed` legs per second; `Position()` is then where the window
    // belongs.
    Event Step(float deltaTime, float speed = kSpeed);
    // The timed wait is over: start leaving (only from Wait).
    void Leave();

    Status WindowStatus() const { return windowStatus; }
    // Progress of the current leg or of the counted phase, clamped to 0..1.
    float Progress() const;
    engine::Vec3 Position() const { return position; }
    // How much of the window is there, 0..1: growing over the first leg, 1 while it rests,
    // falling over the leg out. What lies behind the window dims by it.
    float Presence() const;

private:
    bool advance(float progress);
    void moveBetween(int from, int to);

    std::array<engine::Vec3, 4> windowPosition{};
    Status windowStatus = Status::Start;
    float updateTime = 0;
    engine::Vec3 position{};
};

} // namespace zt
