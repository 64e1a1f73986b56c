/*
 * Converts places between the world, the screen and the guidance canvas, with the screen pixel as
 * the common step. One half finds the pixel of an object or world point, the other turns a pixel
 * into canvas layout units, and the scale measurement runs both in turn.
 */
#include "autotrace/TutorialPlacement.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

#include <cmath>

namespace zt {
engine::Canvas* GuidanceCanvas(engine::World& world) {
    engine::SceneObject* object = world.FindWithTag("UICanvas");
    return object != nullptr ? object->GetComponent<engine::Canvas>() : nullptr;
}

std::optional<engine::Vec2> ScreenPixelOfWorldPoint(engine::World& world, engine::Vec3 point) {
    const engine::Camera* camera = engine::Camera::Main(world);
    if (camera == nullptr) {
        return std::nullopt;
    }
    const engine::Vec3 p = camera->WorldToScreenPoint(point);
    return engine::Vec2{p.x, p.y};
}

std::optional<engine::Vec2> ScreenPixelOf(engine::World& world, const engine::SceneObject& object) {
    const engine::Canvas* canvas = engine::CanvasOf(object);
    // An object on a screen canvas is mapped by that canvas and needs no camera; world canvases
    // and plain objects go through the main camera.
    if (canvas != nullptr && canvas->renderMode != engine::Canvas::RenderMode::World) {
        return canvas->SpaceFor(world.Screen()).ToPixels(object.WorldPosition());
    }
    return ScreenPixelOfWorldPoint(world, object.WorldPosition());
}

engine::Vec3 CanvasPointAt(const engine::Canvas& canvas, engine::Vec2 pixel) {
    const engine::Vec2 layout = canvas.ScreenToLayout(pixel);
    return {layout.x, layout.y, 0.0f};
}

float CanvasUnitsPerWorldUnit(engine::World& world, const engine::Canvas& canvas) {
    const auto a = ScreenPixelOfWorldPoint(world, {0.0f, 0.0f, 0.0f});
    const auto b = ScreenPixelOfWorldPoint(world, {1.0f, 0.0f, 0.0f});
    if (!a || !b) {
        return 1.0f;
    }
    const engine::Vec3 la = CanvasPointAt(canvas, *a);
    const engine::Vec3 lb = CanvasPointAt(canvas, *b);
    const float units = std::fabs(lb.x - la.x);
    // World x = 0 and x = 1 landing at layout x 20 and 120 give 100. A span near zero would shrink
    // guidance to nothing, so 1 replaces it.
    return units > 1e-4f ? units : 1.0f;
}

} // namespace zt
