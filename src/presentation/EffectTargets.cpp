/*
 * Carries a point to another depth along the main camera's view. Objects on interface canvases go
 * through screen pixels and back out through the camera, others go straight to AtDepthOnScreen,
 * and where no projection is possible x and y are kept.
 */
#include "presentation/EffectTargets.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

#include <cmath>

namespace zt {
engine::Vec3 EffectWorldPoint(engine::World& world, const engine::SceneObject& object, float z) {
    const engine::Vec3 position = object.WorldPosition();
    const engine::Canvas* canvas = engine::CanvasOf(object);
    if (canvas == nullptr || canvas->renderMode == engine::Canvas::RenderMode::World) {
        return AtDepthOnScreen(world, position, z);
    }
    engine::Camera* camera = engine::Camera::Main(world);
    if (camera == nullptr) {
        return {position.x, position.y, z};
    }
    const std::optional<engine::Vec2> pixel = canvas->SpaceFor(world.Screen()).ToPixels(position);
    if (!pixel) {
        return {position.x, position.y, z};
    }
    // ScreenToWorldPoint is given a distance from the camera, not a world z: with the camera at z
    // -10 and z = 2 this is 12.
    const float distance = z - camera->Object().WorldPosition().z;
    return camera->ScreenToWorldPoint({pixel->x, pixel->y, distance});
}

engine::Vec3 AtDepthOnScreen(const engine::World& world, engine::Vec3 point, float z) {
    const engine::Camera* camera = engine::Camera::Main(world);
    if (camera == nullptr) {
        return {point.x, point.y, z};
    }
    const engine::Vec3 eye = camera->Object().WorldPosition();
    const float along = point.z - eye.z;
    if (std::fabs(along) < 1e-4f) {
        return {point.x, point.y, z};
    }
    // With the eye at (0, 0, -10), the point (4, 2, 0) and z = -5, k is 5 / 10 and the result is
    // (2, 1, -5).
    const float k = (z - eye.z) / along;
    return {eye.x + (point.x - eye.x) * k, eye.y + (point.y - eye.y) * k, z};
}

} // namespace zt
