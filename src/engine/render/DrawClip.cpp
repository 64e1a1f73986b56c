#include "engine/render/DrawClip.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace zt::engine {

std::optional<PixelRect> DrawClip::PixelsIn(const DrawSpace& space, int width, int height) const {
    const float z = Object().WorldPosition().z;
    const Vec3 corners[4] = {
        {min.x, min.y, z}, {max.x, min.y, z}, {max.x, max.y, z}, {min.x, max.y, z}};
    float left = static_cast<float>(width);
    float top = static_cast<float>(height);
    float right = 0.0f;
    float bottom = 0.0f;
    for (const Vec3& corner : corners) {
        const std::optional<Vec2> pixel = space.ToPixels(corner);
        if (!pixel) {
            return std::nullopt;
        }
        left = std::min(left, pixel->x);
        right = std::max(right, pixel->x);
        top = std::min(top, pixel->y);
        bottom = std::max(bottom, pixel->y);
    }
    // Clamped while still floats: a far corner may lie far outside what an int holds.
    auto clamped = [](float v, int limit) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, static_cast<float>(limit))));
    };
    const int x0 = clamped(left, width);
    const int y0 = clamped(top, height);
    const int x1 = clamped(right, width);
    const int y1 = clamped(bottom, height);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawClip::Configure(const nlohmann::ordered_json& properties) {
    ReadVec2(properties, "min", min, "DrawClip");
    ReadVec2(properties, "max", max, "DrawClip");
}

} // namespace zt::engine
