#pragma once

// Where in the world an effect aims when its target is a display: the score, the moves counter
// or an item button live on interface canvases in layout units, so their world point is the
// point of the world under them on screen, at the depth the effect flies at.

#include "engine/Math.h"

namespace zt::engine {
class SceneObject;
class World;
} // namespace zt::engine

namespace zt {

// The world point at depth z (world z) that shows where the object shows. An object in the world
// (or on a world canvas) keeps its x and y; without a camera the layout point is returned as is.
engine::Vec3 EffectWorldPoint(engine::World& world, const engine::SceneObject& object, float z);

// The point at depth z on the main camera's line of sight through point, so an effect moved
// nearer the camera still shows at the same spot. The point itself without a camera.
engine::Vec3 AtDepthOnScreen(const engine::World& world, engine::Vec3 point, float z);

} // namespace zt
