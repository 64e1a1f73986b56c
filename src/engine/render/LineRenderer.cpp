/*
 * Projects a line's points to pixels and draws them as one strip whose width and colour depend on
 * the distance travelled along it. LineRenderer::Draw brings its points into world space when
 * needed, then leaves the rest to DrawWorldStrip.
 */
#include "engine/render/LineRenderer.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"

#include <nlohmann/json.hpp>

namespace zt::engine {

void DrawWorldStrip(Renderer& renderer, const DrawSpace& space, const std::vector<Vec3>& points,
                    float startWidth, float endWidth, Color startColor, Color endColor) {
    if (points.size() < 2) {
        return;
    }
    // Running length up to each point, measured in the world so that perspective does not shift
    // the blend.
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        along[i] = along[i - 1] + Vec3::Distance(points[i - 1], points[i]);
    }
    const float total = along.back();
    std::vector<LinePoint> strip;
    strip.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::optional<Vec2> pixel = space.ToPixels(points[i]);
        // A point that does not project is left out and its neighbours join directly. Its distance
        // still counts, so the other points keep their width and colour.
        if (!pixel) {
            continue;
        }
        // Points at x = 0, 1 and 4 get t = 0, 0.25 and 1. When all points coincide the length is
        // zero, so the index spaces them instead.
        const float t = total > 0.0f
                            ? along[i] / total
                            : static_cast<float>(i) / static_cast<float>(points.size() - 1);
        const float width = startWidth + (endWidth - startWidth) * t;
        strip.push_back(
            {*pixel, width * space.PixelsPerUnit(points[i]), Color::Lerp(startColor, endColor, t)});
    }
    renderer.DrawLineStrip(strip);
}

void LineRenderer::Draw(Renderer& renderer, const DrawSpace& space) {
    if (useWorldSpace) {
        DrawWorldStrip(renderer, space, positions, startWidth, endWidth, startColor, endColor);
        return;
    }
    // The transformed points go into a temporary list, so positions stays local and the line
    // follows its object.
    const Mat4 m = Object().WorldMatrix();
    std::vector<Vec3> world;
    world.reserve(positions.size());
    for (const Vec3& p : positions) {
        world.push_back(m.TransformPoint(p));
    }
    DrawWorldStrip(renderer, space, world, startWidth, endWidth, startColor, endColor);
}

void LineRenderer::Configure(const nlohmann::ordered_json& properties) {
    if (const auto found = properties.find("positions");
        found != properties.end() && found->is_array()) {
        // An array replaces the old points, even when it is empty; entries that do not parse are
        // skipped.
        positions.clear();
        for (const auto& value : *found) {
            Vec3 point;
            if (ParseVec3(value, point)) {
                positions.push_back(point);
            }
        }
    }
    ReadBool(properties, "useWorldSpace", useWorldSpace, "LineRenderer");
    ReadFloat(properties, "startWidth", startWidth, "LineRenderer");
    ReadFloat(properties, "endWidth", endWidth, "LineRenderer");
    ReadColor(properties, "startColor", startColor, "LineRenderer");
    ReadColor(properties, "endColor", endColor, "LineRenderer");
    ReadInt(properties, "sortingOrder", sortingOrder, "LineRenderer");
}

} // namespace zt::engine
