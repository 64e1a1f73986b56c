#include "presentation/AmbientMotion.h"

#include "engine/World.h"

#include <algorithm>

namespace zt {

float AmbientMotion::Step(const engine::World& world) {
    const float change = world.DeltaTime() / EaseSeconds;
    if (world.SecondsSinceMotion() < RestAfterSeconds) {
        level = std::min(level + change, 1.0f);
    } else {
        level = std::max(level - change, 0.0f);
    }
    return level * level * (3.0f - 2.0f * level);
}

} // namespace zt
