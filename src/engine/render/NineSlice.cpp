/*
 * Splits a rectangle into a three by three grid and returns two triangles for each cell that has
 * an area.
 */
#include "engine/render/NineSlice.h"

#include <algorithm>
#include <array>

namespace zt::engine {

std::vector<SlicePoint> NineSlice(Vec2 from, Vec2 to, Vec2 corner) {
    const float width = to.x - from.x;
    const float height = to.y - from.y;
    if (width <= 0.0f || height <= 0.0f) {
        return {};
    }
    // A part too small for two corners keeps their shape by shrinking both ways alike.
    const float fit = std::min({1.0f, width / std::max(2.0f * corner.x, 1e-6f),
                                height / std::max(2.0f * corner.y, 1e-6f)});
    // With corners of 0.2 and a part 0.2 wide and 1 high, fit is 0.5: both corner sides become 0.1
    // and the middle column has no width.
    const float cx = corner.x * fit;
    const float cy = corner.y * fit;
    const std::array<float, 4> xs{from.x, from.x + cx, to.x - cx, to.x};
    const std::array<float, 4> ys{from.y, from.y + cy, to.y - cy, to.y};
    // The repeated 0.5 makes the middle cells stretch a single line of the sprite. vs runs from 1
    // to 0 because y points up while v points down.
    static constexpr std::array<float, 4> us{0.0f, 0.5f, 0.5f, 1.0f};
    static constexpr std::array<float, 4> vs{1.0f, 0.5f, 0.5f, 0.0f};

    std::vector<SlicePoint> triangles;
    triangles.reserve(9 * 6);
    auto point = [&](int i, int j) { return SlicePoint{{xs[i], ys[j]}, {us[i], vs[j]}}; };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) {
                continue; // the middle row or column vanishes when the corners meet
            }
            const SlicePoint a = point(i, j);
            const SlicePoint b = point(i + 1, j);
            const SlicePoint c = point(i + 1, j + 1);
            const SlicePoint d = point(i, j + 1);
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    }
    return triangles;
}

} // namespace zt::engine
