#include "presentation/NumberInk.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

constexpr engine::Color kLightInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDarkInk{0.04f, 0.03f, 0.06f, 1.0f};
// The middle of the light the renderer gives a cube's faces (half to all of their colour).
constexpr float kCubeFaceLight = 0.75f;

// Relative luminance as the web's accessibility guidelines define it.
double luminance(engine::Color c) {
    auto channel = [](float v) {
        const double x = std::clamp(static_cast<double>(v), 0.0, 1.0);
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The contrast ratio of two luminances.
double contrast(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

engine::Color PieceFace(const engine::Material& material, ElementShape shape) {
    engine::Color face = material.Shown();
    if (shape == ElementShape::Cube) {
        face.r = std::min(1.0f, face.r * kCubeFaceLight);
        face.g = std::min(1.0f, face.g * kCubeFaceLight);
        face.b = std::min(1.0f, face.b * kCubeFaceLight);
    }
    return face;
}

engine::Color NumberInk(engine::Color face) {
    // Asked by every number label every frame: the inks' luminance is worked out once, and the
    // face's once for both.
    static const double light = luminance(kLightInk);
    static const double dark = luminance(kDarkInk);
    const double ofFace = luminance(face);
    return contrast(ofFace, light) >= contrast(ofFace, dark) ? kLightInk : kDarkInk;
}

} // namespace zt
