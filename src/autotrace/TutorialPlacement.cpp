#include "autotrace/TutorialPlacement.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawSpace.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"

#include <algorithm>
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

namespace {

std::optional<engine::Vec2> pixelOfPoint(engine::World& world, const engine::SceneObject& object,
                                         engine::Vec3 point) {
    const engine::Canvas* canvas = engine::CanvasOf(object);
    if (canvas != nullptr && canvas->renderMode != engine::Canvas::RenderMode::World) {
        return canvas->SpaceFor(world.Screen()).ToPixels(point);
    }
    return ScreenPixelOfWorldPoint(world, point);
}

std::optional<engine::Rect> quadOnCanvas(engine::World& world, const engine::Canvas& guidance,
                                         const engine::SceneObject& object, engine::Vec2 size,
                                         engine::Vec2 pivot) {
    const engine::Quad quad = engine::ObjectQuad(object, size, pivot);
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const std::optional<engine::Vec2> pixel = pixelOfPoint(world, object, quad.corners[i]);
        if (!pixel) {
            return std::nullopt;
        }
        const engine::Vec3 p = CanvasPointAt(guidance, *pixel);
        left = i == 0 ? p.x : std::min(left, p.x);
        right = i == 0 ? p.x : std::max(right, p.x);
        bottom = i == 0 ? p.y : std::min(bottom, p.y);
        top = i == 0 ? p.y : std::max(top, p.y);
    }
    return engine::Rect{left, bottom, right - left, top - bottom};
}

engine::Rect join(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

void joinLabels(engine::World& world, const engine::Canvas& guidance,
                const engine::SceneObject& object, std::optional<engine::Rect>& rect) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const auto* label = object.GetComponent<engine::Label>();
        label != nullptr && !label->Text().empty()) {
        if (const auto box = quadOnCanvas(world, guidance, object, label->size, {0.5f, 0.5f})) {
            rect = rect ? join(*rect, *box) : *box;
        }
    }
    for (const engine::SceneObject* child : object.Children()) {
        joinLabels(world, guidance, *child, rect);
    }
}

} // namespace

std::optional<engine::Rect> TextRectOnCanvas(engine::World& world, const engine::Canvas& guidance,
                                             const engine::SceneObject& target) {
    std::optional<engine::Rect> rect;
    joinLabels(world, guidance, target, rect);
    return rect;
}

std::optional<engine::Rect> SpriteRectOnCanvas(engine::World& world, const engine::Canvas& guidance,
                                               const engine::SceneObject& sprite) {
    const auto* image = sprite.GetComponent<engine::Image>();
    if (image == nullptr) {
        return std::nullopt;
    }
    return quadOnCanvas(world, guidance, sprite, image->size, image->pivot);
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
