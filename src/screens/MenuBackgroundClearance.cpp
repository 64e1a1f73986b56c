#include "screens/MenuBackgroundClearance.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawSpace.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <optional>

namespace zt {
namespace {

struct PixelBox {
    float left, top, right, bottom;
};

const engine::Canvas* canvasOf(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (const auto* canvas = o->GetComponent<engine::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

std::optional<PixelBox> cardBox(const engine::SceneObject& card, engine::ScreenSize screen) {
    const auto* image = card.GetComponent<engine::Image>();
    const engine::Canvas* canvas = canvasOf(card);
    if (image == nullptr || canvas == nullptr || !card.ActiveInHierarchy()) {
        return std::nullopt;
    }
    const engine::CanvasSpace space = canvas->SpaceFor(screen);
    const engine::Quad quad = engine::ObjectQuad(card, image->size, image->pivot);
    PixelBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec3& corner : quad.corners) {
        if (const std::optional<engine::Vec2> p = space.ToPixels(corner)) {
            box = {std::min(box.left, p->x), std::min(box.top, p->y), std::max(box.right, p->x),
                   std::max(box.bottom, p->y)};
        }
    }
    return box;
}

// The piece's width in its own units; 0 for what is no piece.
float pieceSize(const engine::SceneObject& piece) {
    if (const auto* mesh = piece.GetComponent<engine::MeshRenderer>()) {
        return mesh->size;
    }
    if (const auto* sprite = piece.GetComponent<engine::Image>()) {
        return std::max(sprite->size.x, sprite->size.y);
    }
    return 0.0f;
}

bool touches(const PixelBox& box, engine::Vec2 centre, float radius) {
    const float dx = centre.x - std::clamp(centre.x, box.left, box.right);
    const float dy = centre.y - std::clamp(centre.y, box.top, box.bottom);
    return dx * dx + dy * dy < radius * radius;
}

} // namespace

void ShowOnlyWholeBackgroundPieces(engine::World& world, engine::SceneObject& background,
                                   const std::vector<const engine::SceneObject*>& cards) {
    const engine::Camera* camera = engine::Camera::Main(world);
    const engine::ScreenSize screen = world.Screen();
    if (camera == nullptr || screen.width <= 0 || screen.height <= 0) {
        return;
    }
    const engine::Perspective view = camera->ViewFor(screen);
    std::vector<PixelBox> boxes;
    for (const engine::SceneObject* card : cards) {
        if (card != nullptr) {
            if (const std::optional<PixelBox> box = cardBox(*card, screen)) {
                boxes.push_back(*box);
            }
        }
    }
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    for (engine::SceneObject* group : background.Children()) {
        for (engine::SceneObject* piece : group->Children()) {
            const float size = pieceSize(*piece);
            if (size <= 0.0f) {
                continue;
            }
            const engine::Vec3 at = piece->WorldPosition();
            const std::optional<engine::Vec2> centre = view.ToPixels(at);
            const float radius = 0.5f * size * piece->LocalScale().x * view.PixelsPerUnit(at);
            const bool whole =
                centre && centre->x - radius >= 0.0f && centre->x + radius <= width &&
                centre->y - radius >= 0.0f && centre->y + radius <= height &&
                std::none_of(boxes.begin(), boxes.end(),
                             [&](const PixelBox& box) { return touches(box, *centre, radius); });
            piece->SetActive(whole);
        }
    }
}

} // namespace zt
