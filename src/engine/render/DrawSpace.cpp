/*
 * Maps world points to output pixels and back, either through a camera's perspective or through a
 * canvas's flat layout scale. Perspective first moves a point into camera space, then divides by
 * its distance; CanvasSpace only shifts and scales, ignoring z except for Depth. Both flip y,
 * because world and layout y grow upward while pixels grow downward. ObjectQuad supplies the
 * world-space corners that a drawable then passes through either space.
 */
#include "engine/render/DrawSpace.h"

#include "engine/SceneObject.h"

#include <cmath>
#include <numbers>

namespace zt::engine {
namespace {

// A camera's placement without its scale: a scaled camera object must not zoom the view.
Mat4 withoutScale(const Mat4& m) {
    // The copy keeps the translation column; only the three axis columns are brought to unit
    // length. An axis of zero length is left alone to avoid dividing by zero.
    Mat4 result = m;
    for (int column = 0; column < 3; ++column) {
        const float length =
            std::sqrt(m.m[column][0] * m.m[column][0] + m.m[column][1] * m.m[column][1] +
                      m.m[column][2] * m.m[column][2]);
        if (length > 0.0f) {
            for (int row = 0; row < 3; ++row) {
                result.m[column][row] = m.m[column][row] / length;
            }
        }
    }
    return result;
}

// Closer than this to the camera plane a point counts as behind it.
constexpr float kNear = 0.01f;

} // namespace

// Dividing by 360 converts degrees to radians and halves the angle in one step. At 60 degrees and
// a height of 568 the focal length is 284 / tan(30°), about 492 pixels, so one unit at distance 10
// covers about 49. The inverse is taken from the member already freed of scale, which relies on
// cameraToWorld_ being declared before worldToCamera_.
Perspective::Perspective(const Mat4& cameraToWorld, float verticalFovDegrees, float width,
                         float height)
    : cameraToWorld_(withoutScale(cameraToWorld)), worldToCamera_(cameraToWorld_.AffineInverse()),
      focal_(height * 0.5f / std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.0f)),
      width_(width), height_(height) {}

Vec3 Perspective::WorldToScreen(Vec3 world) const {
    const Vec3 c = worldToCamera_.TransformPoint(world);
    // Avoids dividing by a zero or tiny distance. The real z is still returned, and ToPixels uses
    // it to reject the point.
    if (c.z < kNear) {
        return {0.0f, 0.0f, c.z};
    }
    return {width_ * 0.5f + c.x / c.z * focal_, height_ * 0.5f - c.y / c.z * focal_, c.z};
}

// Reverses the projection: multiplying by the distance undoes the perspective division. The centre
// pixel at z = 10 becomes (0, 0, 10) in camera space, straight ahead.
Vec3 Perspective::ScreenToWorld(Vec3 screen) const {
    const Vec3 c{(screen.x - width_ * 0.5f) / focal_ * screen.z,
                 (height_ * 0.5f - screen.y) / focal_ * screen.z, screen.z};
    return cameraToWorld_.TransformPoint(c);
}

std::optional<Vec2> Perspective::ToPixels(Vec3 world) const {
    const Vec3 s = WorldToScreen(world);
    if (s.z < kNear) {
        return std::nullopt;
    }
    return Vec2{s.x, s.y};
}

float Perspective::PixelsPerUnit(Vec3 world) const {
    const float z = worldToCamera_.TransformPoint(world).z;
    return z < kNear ? 0.0f : focal_ / z;
}

float Perspective::Depth(Vec3 world) const {
    return worldToCamera_.TransformPoint(world).z;
}

CanvasSpace::CanvasSpace(Vec3 origin, float scale, float width, float height)
    : origin_(origin), scale_(scale), width_(width), height_(height) {}

// Always yields a pixel, as a canvas has no behind. With scale 2 on 640 by 1136 and the origin at
// zero, (0, 284) lands on (320, 0), the middle of the top edge.
std::optional<Vec2> CanvasSpace::ToPixels(Vec3 world) const {
    return Vec2{width_ * 0.5f + (world.x - origin_.x) * scale_,
                height_ * 0.5f - (world.y - origin_.y) * scale_};
}

float CanvasSpace::PixelsPerUnit(Vec3) const {
    return scale_;
}

float CanvasSpace::Depth(Vec3 world) const {
    return world.z - origin_.z;
}

// Inverse of ToPixels relative to the origin; the scale must not be zero.
Vec2 CanvasSpace::ToLayout(Vec2 pixel) const {
    return {(pixel.x - width_ * 0.5f) / scale_, (height_ * 0.5f - pixel.y) / scale_};
}

// Image::Draw takes corners 0, 1 and 3 as origin, right end and top end, so the order matters.
Quad ObjectQuad(const SceneObject& object, Vec2 size, Vec2 pivot) {
    const Mat4 m = object.WorldMatrix();
    const float left = -pivot.x * size.x;
    const float bottom = -pivot.y * size.y;
    const float right = left + size.x;
    const float top = bottom + size.y;
    return {{m.TransformPoint({left, bottom, 0}), m.TransformPoint({right, bottom, 0}),
             m.TransformPoint({right, top, 0}), m.TransformPoint({left, top, 0})}};
}

} // namespace zt::engine
