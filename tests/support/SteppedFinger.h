#pragma once

// A finger for fixtures that step the world themselves: a test says where the finger is held
// (or that it lifted) for the next frames, and each frame reports the samples that change
// makes, as a backend would: a press, a move to a new point, a lift. A whole stroke can also
// be queued to arrive in one frame, as a quick finger's samples do.

#include "engine/Input.h"

#include <utility>
#include <vector>

namespace zt::test {

class SteppedFinger {
public:
    // The samples of the next frame, for a finger held (or not) at `at` after it: the queued
    // stroke when there is one, followed by what is left to reach `held` at `at`.
    std::vector<engine::TouchSample> NextFrame(bool held, engine::Vec2 at) {
        using Kind = engine::TouchSample::Kind;
        std::vector<engine::TouchSample> samples = std::exchange(queued_, {});
        for (const engine::TouchSample& sample : samples) {
            wasHeld_ = sample.kind != Kind::Up;
            last_ = sample.position;
        }
        if (held && !wasHeld_) {
            samples.push_back({Kind::Down, at});
        } else if (held && at != last_) {
            samples.push_back({Kind::Move, at});
        } else if (!held && wasHeld_) {
            samples.push_back({Kind::Up, at});
        }
        wasHeld_ = held;
        last_ = at;
        return samples;
    }
    // Samples for the next frame, before the held point of that frame.
    void Queue(std::vector<engine::TouchSample> samples) {
        queued_.insert(queued_.end(), samples.begin(), samples.end());
    }

private:
    std::vector<engine::TouchSample> queued_;
    bool wasHeld_ = false;
    engine::Vec2 last_;
};

} // namespace zt::test
