#pragma once

// The headless backend: no window, a fixed frame time of 1 / target frame rate, and input that
// comes from a script instead of a person. Tests and `zentarow --headless` run the real game on
// it; nothing in a headless run reads the real time.
//
// The script lists what happens on which frame (frame numbers count from 0, the first frame):
//
//     HeadlessScript script;
//     script.TouchDown(10, {100, 200}).TouchMove(11, {140, 200}).TouchUp(12, {140, 200})
//           .BackKey(30).KeyDown(31, Key::Tab)
//           .AppEvent(40, AppEvent::Pause).AppEvent(45, AppEvent::Resume);
//
// Entries of one frame reach the frame as its touch samples in the order they were scripted;
// the frame then sees the final state (a touch that went down and up within one frame reads
// not held, with began and ended both set) and every sample on the way. Positions are screen
// pixels, y down. A drawer may be attached to turn each
// frame into a picture (the offscreen renderer does this for --screenshot).

#include "engine/Backend.h"
#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace zt::engine {

class HeadlessScript {
public:
    HeadlessScript& TouchDown(std::int64_t frame, Vec2 at);
    HeadlessScript& TouchMove(std::int64_t frame, Vec2 at);
    HeadlessScript& TouchUp(std::int64_t frame, Vec2 at);
    // Down on frame, up on frame + heldFrames at the same point.
    HeadlessScript& Tap(std::int64_t frame, Vec2 at, std::int64_t heldFrames = 1);
    HeadlessScript& BackKey(std::int64_t frame);
    HeadlessScript& KeyDown(std::int64_t frame, engine::Key key);
    HeadlessScript& AppEvent(std::int64_t frame, engine::AppEvent event);

    struct Entry {
        enum class Kind { TouchDown, TouchMove, TouchUp, BackKey, Key, Event };
        std::int64_t frame = 0;
        Kind kind = Kind::TouchDown;
        Vec2 position;
        engine::AppEvent event = engine::AppEvent::Pause;
        engine::Key key = engine::Key::Space;
    };
    // In frame order; entries of one frame in scripted order.
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    HeadlessScript& add(Entry entry);
    std::vector<Entry> entries_;
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(ScreenSize screen, HeadlessScript script = {});

    // More input, for a test that reacts to what it saw; entries for past frames never apply.
    HeadlessScript& Script() { return script_; }
    // Draws each presented frame; nullptr (the default) draws nothing. Not owned.
    void SetDrawer(FrameDrawer* drawer) { drawer_ = drawer; }

    FrameInput PollInput(std::int64_t frame) override;
    ScreenSize Screen() const override { return screen_; }
    float FrameTime(int targetFrameRate) override;
    void Present(World& world) override;
    void WaitForNextFrame(int) override {}

private:
    ScreenSize screen_;
    HeadlessScript script_;
    FrameDrawer* drawer_ = nullptr;
};

} // namespace zt::engine
