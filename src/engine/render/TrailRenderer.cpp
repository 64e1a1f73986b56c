#include "engine/render/TrailRenderer.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"

#include <vector>

namespace zt::engine {

void TrailRenderer::Update() {
    const double now = World().TimeSinceStart();
    while (!points_.empty() && now - points_.back().born > time) {
        points_.pop_back();
    }
    if (!emitting) {
        return;
    }
    const Vec3 here = Object().WorldPosition();
    if (points_.empty() || Vec3::Distance(points_.front().position, here) >= minVertexDistance) {
        points_.push_front({here, now});
    }
}

void TrailRenderer::Draw(Renderer& renderer, const DrawSpace& space) {
    // Points are forgotten in Update, which does not run while the object is inactive: a trail
    // shown again later must not reach back to where it was hidden.
    const double now = World().TimeSinceStart();
    std::vector<Vec3> strip;
    strip.reserve(points_.size() + 1);
    strip.push_back(Object().WorldPosition());
    for (const Point& p : points_) {
        if (now - p.born > time) {
            break; // newest first: the rest are older still
        }
        strip.push_back(p.position);
    }
    DrawWorldStrip(renderer, space, strip, startWidth, endWidth, startColor, endColor);
}

void TrailRenderer::Configure(const nlohmann::ordered_json& properties) {
    ReadFloat(properties, "time", time, "TrailRenderer");
    ReadFloat(properties, "startWidth", startWidth, "TrailRenderer");
    ReadFloat(properties, "endWidth", endWidth, "TrailRenderer");
    ReadColor(properties, "startColor", startColor, "TrailRenderer");
    ReadColor(properties, "endColor", endColor, "TrailRenderer");
    ReadBool(properties, "emitting", emitting, "TrailRenderer");
    ReadFloat(properties, "minVertexDistance", minVertexDistance, "TrailRenderer");
    ReadInt(properties, "sortingOrder", sortingOrder, "TrailRenderer");
}

} // namespace zt::engine
