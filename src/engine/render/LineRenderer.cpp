#include "engine/render/LineRenderer.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zt::engine {

std::vector<LinePoint> WorldStripPoints(const DrawSpace& space, const std::vector<Vec3>& points,
                                        float startWidth, float endWidth, Color startColor,
                                        Color endColor) {
    std::vector<LinePoint> strip;
    if (points.size() < 2) {
        return strip;
    }
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        along[i] = along[i - 1] + Vec3::Distance(points[i - 1], points[i]);
    }
    const float total = along.back();
    strip.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::optional<Vec2> pixel = space.ToPixels(points[i]);
        if (!pixel) {
            continue;
        }
        const float t = total > 0.0f
                            ? along[i] / total
                            : static_cast<float>(i) / static_cast<float>(points.size() - 1);
        const float width = startWidth + (endWidth - startWidth) * t;
        strip.push_back(
            {*pixel, width * space.PixelsPerUnit(points[i]), Color::Lerp(startColor, endColor, t)});
    }
    return strip;
}

void DrawWorldStrip(Renderer& renderer, const DrawSpace& space, const std::vector<Vec3>& points,
                    float startWidth, float endWidth, Color startColor, Color endColor) {
    const std::vector<LinePoint> strip =
        WorldStripPoints(space, points, startWidth, endWidth, startColor, endColor);
    if (strip.size() >= 2) {
        renderer.DrawLineStrip(strip);
    }
}

namespace {

// Soft dots stamped close together along the strip: their overlaps blend into an even halo
// whose bends are as round as its ends, which a wide translucent strip cannot give (its joints
// would overlap and show darker).
void drawGlow(Renderer& renderer, const std::vector<LinePoint>& strip) {
    std::vector<MeshVertex> quads;
    auto stamp = [&](Vec2 at, float width, Color color) {
        const float half = width * 0.5f;
        const MeshVertex a{at + Vec2{-half, -half}, color, {0, 0}};
        const MeshVertex b{at + Vec2{half, -half}, color, {1, 0}};
        const MeshVertex c{at + Vec2{half, half}, color, {1, 1}};
        const MeshVertex d{at + Vec2{-half, half}, color, {0, 1}};
        quads.insert(quads.end(), {a, b, c, a, c, d});
    };
    stamp(strip.front().position, strip.front().width, strip.front().color);
    for (std::size_t i = 1; i < strip.size(); ++i) {
        const LinePoint& from = strip[i - 1];
        const LinePoint& to = strip[i];
        const float length = (to.position - from.position).Length();
        const float spacing = std::max(1.0f, std::min(from.width, to.width) * 0.2f);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            stamp(from.position + (to.position - from.position) * t,
                  from.width + (to.width - from.width) * t, Color::Lerp(from.color, to.color, t));
        }
    }
    renderer.DrawSprite("SoftDot", quads, BlendMode::Alpha);
}

// Each segment on its own with a disc at every point: the union of round-ended segments, whose
// bends neither pinch nor spike whatever their angle.
void drawRound(Renderer& renderer, const std::vector<LinePoint>& strip) {
    for (std::size_t i = 1; i < strip.size(); ++i) {
        const LinePoint segment[] = {strip[i - 1], strip[i]};
        renderer.DrawLineStrip(segment);
    }
    for (const LinePoint& point : strip) {
        renderer.FillCircle(point.position, point.width * 0.5f, point.color);
    }
}

} // namespace

void LineRenderer::Draw(Renderer& renderer, const DrawSpace& space) {
    std::vector<Vec3> world;
    if (useWorldSpace) {
        world = positions;
    } else {
        const Mat4 m = Object().WorldMatrix();
        world.reserve(positions.size());
        for (const Vec3& p : positions) {
            world.push_back(m.TransformPoint(p));
        }
    }
    if (glowWidth > 0.0f && glowColor.a > 0.0f) {
        const std::vector<LinePoint> glow =
            WorldStripPoints(space, world, glowWidth, glowWidth, glowColor, glowColor);
        if (glow.size() >= 2) {
            drawGlow(renderer, glow);
        }
    }
    const std::vector<LinePoint> strip =
        WorldStripPoints(space, world, startWidth, endWidth, startColor, endColor);
    if (strip.size() < 2) {
        return;
    }
    if (round) {
        drawRound(renderer, strip);
    } else {
        renderer.DrawLineStrip(strip);
    }
}

void LineRenderer::Configure(const nlohmann::ordered_json& properties) {
    if (const auto found = properties.find("positions");
        found != properties.end() && found->is_array()) {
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
    ReadBool(properties, "round", round, "LineRenderer");
    ReadFloat(properties, "glowWidth", glowWidth, "LineRenderer");
    ReadColor(properties, "glowColor", glowColor, "LineRenderer");
    ReadInt(properties, "sortingOrder", sortingOrder, "LineRenderer");
}

} // namespace zt::engine
