/*
 * Builds and combines the matrices that place objects, and applies them to points and directions.
 * The builders start from the identity that a new Mat4 holds, so they write just the cells that
 * differ. In a product the right-hand factor acts first, and the order of factors below depends on
 * that.
 */
#include "engine/Math.h"

#include <numbers>

namespace zt::engine {
namespace {

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Mat4 Mat4::Rotation(Vec3 eulerDegrees) {
    const float cx = std::cos(radians(eulerDegrees.x));
    const float sx = std::sin(radians(eulerDegrees.x));
    const float cy = std::cos(radians(eulerDegrees.y));
    const float sy = std::sin(radians(eulerDegrees.y));
    const float cz = std::cos(radians(eulerDegrees.z));
    const float sz = std::sin(radians(eulerDegrees.z));
    Mat4 rx;
    rx.m[1][1] = cx;
    rx.m[1][2] = sx;
    rx.m[2][1] = -sx;
    rx.m[2][2] = cx;
    Mat4 ry;
    ry.m[0][0] = cy;
    ry.m[0][2] = -sy;
    ry.m[2][0] = sy;
    ry.m[2][2] = cy;
    Mat4 rz;
    rz.m[0][0] = cz;
    rz.m[0][1] = sz;
    rz.m[1][0] = -sz;
    rz.m[1][1] = cz;
    // Column 0 of rz is (cz, sz), so 90 degrees about z alone turns (1, 0, 0) into (0, 1, 0).
    return ry * rx * rz;
}

Mat4 Mat4::TranslationRotationScale(Vec3 t, Vec3 eulerDegrees, Vec3 s) {
    // Scaling acts first, so the translation is neither scaled nor turned: t (5, 0, 0) with scale
    // 2 and no rotation takes (1, 0, 0) to (7, 0, 0).
    return Translation(t) * Rotation(eulerDegrees) * Scaling(s);
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[k][row] * b.m[c][k];
            }
            r.m[c][row] = sum;
        }
    }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, so moving an object does not change its directions; scale
// still changes their length.
Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z,
            m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z,
            m[0][2] * d.x + m[1][2] * d.y + m[2][2] * d.z};
}

Mat4 Mat4::AffineInverse() const {
    // Inverse of the 3 x 3 part by cofactors, then the translation moved back through it.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // The determinant carries the product of the axis scales, so a uniform scale below 0.0001 also
    // ends here, not just zero.
    if (std::fabs(det) < 1e-12f) {
        return Identity();
    }
    const float k = 1.0f / det;
    Mat4 r;
    r.m[0][0] = (e * i - f * h) * k;
    r.m[1][0] = (c * h - b * i) * k;
    r.m[2][0] = (b * f - c * e) * k;
    r.m[0][1] = (f * g - d * i) * k;
    r.m[1][1] = (a * i - c * g) * k;
    r.m[2][1] = (c * d - a * f) * k;
    r.m[0][2] = (d * h - e * g) * k;
    r.m[1][2] = (b * g - a * h) * k;
    r.m[2][2] = (a * e - b * d) * k;
    // Undoing p * 2 + 6 gives p * 0.5 - 3: the old translation goes through the inverted 3 x 3
    // part and is then negated.
    const Vec3 t = r.TransformDirection(TranslationPart());
    r.m[3][0] = -t.x;
    r.m[3][1] = -t.y;
    r.m[3][2] = -t.z;
    return r;
}

} // namespace zt::engine
