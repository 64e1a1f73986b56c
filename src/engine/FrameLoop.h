#pragma once

// The frame loop: runs a World on a Backend, one frame after another, until a frame limit is
// reached or the game (or the operating system, through a quit event) asks to quit.

#include <cstdint>
#include <optional>

namespace zt::engine {

class Backend;
class World;

struct RunResult {
    std::int64_t frames = 0; // frames run
    bool quit = false;       // ended by a quit request rather than the frame limit
};

// One frame: poll the backend, step the world, present, finish the frame.
void RunOneFrame(World& world, Backend& backend);

// Frames until maxFrames have run (none: no limit) or the world asks to quit. Pacing is the
// backend's business. The world is left as it stands; World::Shutdown ends it.
RunResult RunFrames(World& world, Backend& backend, std::optional<std::int64_t> maxFrames);

} // namespace zt::engine
