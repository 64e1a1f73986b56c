/*
 * Drives the world from the backend one frame at a time, counting frames until the limit or a quit
 * request ends the loop.
 */
#include "engine/FrameLoop.h"

#include "engine/Backend.h"
#include "engine/World.h"

namespace zt::engine {

void RunOneFrame(World& world, Backend& backend) {
    const FrameInput input = backend.PollInput(world.UpcomingFrame());
    const float frameTime = backend.FrameTime(world.TargetFrameRate());
    world.StepFrame(input, frameTime, backend.Screen());
    backend.Present(world);
    world.FinishFrame();
}

RunResult RunFrames(World& world, Backend& backend, std::optional<std::int64_t> maxFrames) {
    RunResult result;
    while (!maxFrames || result.frames < *maxFrames) {
        RunOneFrame(world, backend);
        ++result.frames;
        // Tested after the count, so the quitting frame is included, and before the wait, so
        // quitting adds no delay.
        if (world.QuitRequested()) {
            result.quit = true;
            break;
        }
        backend.WaitForNextFrame(world.TargetFrameRate());
    }
    return result;
}

} // namespace zt::engine
