#pragma once

// How much of its motion a background shows this frame: all of it while the scene moves (input,
// play animating: engine::World::NoteMotion), easing out to none once nothing else has moved for
// RestAfterSeconds, and easing back in as soon as something does. At rest the background draws
// the same picture every frame, so a screen waiting for a touch costs no drawing at all; within
// the first RestAfterSeconds of a scene nothing differs from a background that never rests.

namespace zt::engine {
class World;
}

namespace zt {

class AmbientMotion {
public:
    static constexpr double RestAfterSeconds = 5.0;
    static constexpr float EaseSeconds = 1.0f;

    // Advances by the world's frame; the share of full speed for this frame, from 0 (at rest,
    // exactly) to 1 (moving, exactly), eased at both ends.
    float Step(const engine::World& world);

private:
    float level = 1.0f;
};

} // namespace zt
