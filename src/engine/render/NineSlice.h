#pragma once

// A rectangle drawn in nine pieces of its sprite, so that its corners keep one size however
// wide or tall it is drawn: the four corners show the sprite's four quadrants at `corner` size,
// the edges stretch the sprite's middle lines between them, and the middle stretches its
// centre. A sprite whose quadrants hold a quarter circle ("RoundedRect", "Circle") becomes a
// rounded rectangle with a fixed radius; a ring becomes a rounded frame of fixed thickness.

#include "engine/Math.h"

#include <vector>

namespace zt::engine {

// One corner of a sliced triangle: where it lies in the unit square of the drawn rectangle
// (x to the right, y upward, 0..1) and where it samples the sprite (u to the right, v downward).
struct SlicePoint {
    Vec2 at;
    Vec2 uv;
};

// Triangles (three points each; two per piece, in the order upright rectangles are drawn) for
// the part of the unit square from `from` to `to`, with corners `corner` wide and high (in the
// unit square's fractions). The corners shrink to fit a part narrower than two of them.
std::vector<SlicePoint> NineSlice(Vec2 from, Vec2 to, Vec2 corner);

} // namespace zt::engine
