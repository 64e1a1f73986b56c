/*
 * Draws a glow as one additive square of the "SoftDot" sprite, centred on the object's projected
 * position, with the light's strength carried in the vertex alpha.
 */
#include "engine/render/Light.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"

#include <algorithm>

namespace zt::engine {

void Light::Draw(Renderer& renderer, const DrawSpace& space) {
    // Intensity above 1 adds nothing, and the colour's alpha scales the result: intensity 0.5 with
    // alpha 0.8 gives 0.4.
    const float strength = std::clamp(intensity, 0.0f, 1.0f) * color.a;
    if (strength <= 0.0f || range <= 0.0f) {
        return;
    }
    const Vec3 at = Object().WorldPosition();
    const std::optional<Vec2> center = space.ToPixels(at);
    if (!center) {
        return;
    }
    // Only the x scale counts, so the glow stays round under uneven scaling.
    const float half = range * Object().WorldScale().x * space.PixelsPerUnit(at);
    const Color tint{color.r, color.g, color.b, strength};
    const MeshVertex a{*center + Vec2{-half, -half}, tint, {0, 0}};
    const MeshVertex b{*center + Vec2{half, -half}, tint, {1, 0}};
    const MeshVertex c{*center + Vec2{half, half}, tint, {1, 1}};
    const MeshVertex d{*center + Vec2{-half, half}, tint, {0, 1}};
    const MeshVertex quad[] = {a, b, c, a, c, d};
    renderer.DrawSprite("SoftDot", quad, BlendMode::Add);
}

void Light::Configure(const nlohmann::ordered_json& properties) {
    ReadColor(properties, "color", color, "Light");
    ReadFloat(properties, "range", range, "Light");
    ReadFloat(properties, "intensity", intensity, "Light");
    ReadInt(properties, "sortingOrder", sortingOrder, "Light");
}

} // namespace zt::engine
