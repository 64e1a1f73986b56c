#pragma once

// What the light quality changes outside the effects themselves: the frame rate (25 at Low,
// else 30), the Space theme's fog (hidden at Low; the other themes have none) and the camera's
// glow (on in the Space theme unless the quality is Low; Candy and Black are drawn flat).

#include "board/Enumerations.h"

#include <cstdint>

namespace zt::engine {
class SceneObject;
class World;
} // namespace zt::engine

namespace zt {

int FrameRateFor(LightQuality quality);
bool FogShown(std::int32_t themeId, LightQuality quality);
bool GlowOn(std::int32_t themeId, LightQuality quality);

// Applies all three at once: the world's frame rate, the fog object (may be nullptr) and the
// main camera's glow.
void ApplyLightQuality(engine::World& world, std::int32_t themeId, LightQuality quality,
                       engine::SceneObject* fog);

} // namespace zt
