#include "engine/render/SpriteArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>

namespace zt::engine {
namespace {

// Shapes are signed distance functions over the square [-1, 1]², y up: negative inside. Edges
// are anti-aliased by turning distance into coverage over one pixel.
struct P {
    float x;
    float y;
};

float length(P p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

float circle(P p, P centre, float radius) {
    return length({p.x - centre.x, p.y - centre.y}) - radius;
}

float roundBox(P p, P centre, P half, float radius) {
    const float qx = std::abs(p.x - centre.x) - half.x + radius;
    const float qy = std::abs(p.y - centre.y) - half.y + radius;
    const float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Projects p onto the segment from a to b and measures to the nearest point on it. Clamping h to
// 0..1 gives the round ends. a and b must differ, since the squared length is a divisor.
float capsule(P p, P a, P b, float radius) {
    const P pa{p.x - a.x, p.y - a.y};
    const P ba{b.x - a.x, b.y - a.y};
    const float h =
        std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
    return length({pa.x - ba.x * h, pa.y - ba.y * h}) - radius;
}

// Distance to a simple polygon (convex or not): the nearest edge gives the size, a crossing
// count the sign.
float polygon(P p, const std::vector<P>& v) {
    // Distances stay squared until the return, so one square root serves all edges. v must have at
    // least one corner.
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const P e{v[j].x - v[i].x, v[j].y - v[i].y};
        const P w{p.x - v[i].x, p.y - v[i].y};
        const float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        const P b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, b.x * b.x + b.y * b.y);
        // Counts the edges that a ray from p towards larger x crosses; an odd count means inside.
        // Comparing with > on both ends counts a corner level with p once and not twice, and it
        // skips horizontal edges, whose zero height would be a divisor.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

// Corners alternate between the outer and inner radius, starting with a tip straight up when turn
// is 0. Five points make ten corners, 36 degrees apart.
std::vector<P> star(int points, float outer, float inner, float turn = 0.0f) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a =
            std::numbers::pi_v<float> / 2.0f + turn +
            std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

// What a shape gives for one point: how much of the pixel it covers is worked out from the
// distance; the brightness lets a sprite carry shading that a tint keeps.
struct Sample {
    float distance;
    float brightness = 1.0f;
};

using Shape = std::function<Sample(P)>;

PixelImage rasterise(const Shape& shape) {
    constexpr int n = SpriteArt::kSize;
    constexpr float pixel = 2.0f / n;
    PixelImage image(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Samples the middle of the pixel. Rows are stored from the top while shapes have y
            // up, so y is flipped: row 0 lies near +1.
            const P p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                      1.0f - (static_cast<float>(y) + 0.5f) * pixel};
            const Sample s = shape(p);
            // The edge is spread over one pixel: a distance of 0 gives coverage 0.5 (alpha 128),
            // half a pixel inside gives 1 and half a pixel outside gives 0.
            const float coverage = std::clamp(0.5f - s.distance / pixel, 0.0f, 1.0f);
            const auto grey = static_cast<std::uint8_t>(
                std::lround(255.0f * std::clamp(s.brightness, 0.0f, 1.0f)));
            image.At(x, y) = {grey, grey, grey,
                              static_cast<std::uint8_t>(std::lround(255.0f * coverage))};
        }
    }
    return image;
}

// A white shape with a grey rim, so it reads on light and dark backgrounds alike.
Sample outlined(float distance, float rim) {
    // Points outside the shape take the rim's grey too, so the partly covered pixels along the
    // edge do not turn white.
    return {distance, distance > -rim ? 0.35f : 1.0f};
}

const std::vector<P>& arrowShape() {
    static const std::vector<P> v = {{-0.9f, -0.2f}, {0.15f, -0.2f}, {0.15f, -0.55f}, {0.92f, 0.0f},
                                     {0.15f, 0.55f}, {0.15f, 0.2f},  {-0.9f, 0.2f}};
    return v;
}

Sample softDot(P p) {
    // Coverage falls off smoothly from the centre: the distance is chosen so that the
    // rasteriser's coverage equals (1 − r²)², full in the middle and gone at the rim.
    const float r = std::min(length(p), 1.0f);
    const float alpha = (1.0f - r * r) * (1.0f - r * r);
    return Sample{(0.5f - alpha) * (2.0f / SpriteArt::kSize)};
}

Sample finger(P p) {
    // A hand pointing up: the index finger raised, the others folded into the palm.
    const float finger = capsule(p, {-0.08f, -0.2f}, {-0.08f, 0.8f}, 0.16f);
    const float palm = roundBox(p, {0.14f, -0.5f}, {0.44f, 0.4f}, 0.24f);
    const float thumb = capsule(p, {-0.32f, -0.5f}, {-0.62f, -0.18f}, 0.13f);
    const float knuckles = std::min(capsule(p, {0.18f, -0.12f}, {0.18f, 0.02f}, 0.13f),
                                    capsule(p, {0.42f, -0.16f}, {0.42f, -0.04f}, 0.12f));
    return outlined(std::min({finger, palm, thumb, knuckles}), 0.06f);
}

Sample badge(P p) {
    const float rosette = polygon(p, star(12, 0.97f, 0.82f));
    const bool band = std::abs(circle(p, {0, 0}, 0.62f)) < 0.04f;
    // A small star above the middle, which the badge's word covers.
    const bool emblem = polygon(P{p.x, p.y - 0.42f}, star(5, 0.14f, 0.06f)) < 0.0f;
    return Sample{rosette, band || emblem ? 0.78f : 1.0f};
}

Sample ball(P p) {
    // A lit sphere: brighter toward the upper left.
    const float d = circle(p, {0, 0}, 0.95f);
    const float light = 1.0f - 0.35f * length({p.x + 0.35f, p.y - 0.35f});
    return Sample{d, std::clamp(light, 0.45f, 1.0f)};
}

Sample cubeIcon(P p) {
    // Three faces of a cube seen from above: top light, left mid, right dark.
    static const std::vector<P> top = {{0.0f, 0.95f}, {0.82f, 0.5f}, {0.0f, 0.05f}, {-0.82f, 0.5f}};
    static const std::vector<P> left = {
        {-0.82f, 0.5f}, {0.0f, 0.05f}, {0.0f, -0.95f}, {-0.82f, -0.5f}};
    static const std::vector<P> right = {
        {0.0f, 0.05f}, {0.82f, 0.5f}, {0.82f, -0.5f}, {0.0f, -0.95f}};
    const float t = polygon(p, top);
    const float l = polygon(p, left);
    const float r = polygon(p, right);
    const float d = std::min({t, l, r});
    const float shade = d == t ? 1.0f : d == l ? 0.75f : 0.55f;
    return Sample{d, shade};
}

Sample clockFace(P p) {
    const float rim = std::abs(circle(p, {0, 0}, 0.85f)) - 0.1f;
    const float hour = capsule(p, {0, 0}, {0.0f, 0.5f}, 0.08f);
    const float minute = capsule(p, {0, 0}, {0.45f, -0.1f}, 0.07f);
    return Sample{std::min({rim, hour, minute})};
}

Sample coin(P p) {
    const float disc = circle(p, {0, 0}, 0.95f);
    const bool band = std::abs(circle(p, {0, 0}, 0.7f)) < 0.06f;
    return Sample{disc, band ? 0.7f : 1.0f};
}

// Triangle, square, star and cross: colour-blind players tell the pieces apart by them.
Sample signRed(P p) {
    static const std::vector<P> triangle = {{0.0f, 0.9f}, {-0.85f, -0.62f}, {0.85f, -0.62f}};
    return Sample{polygon(p, triangle)};
}

Sample signGreen(P p) {
    return Sample{std::min(roundBox(p, {0, 0}, {0.85f, 0.26f}, 0.06f),
                           roundBox(p, {0, 0}, {0.26f, 0.85f}, 0.06f))};
}

Sample play(P p) {
    static const std::vector<P> triangle = {{-0.6f, 0.8f}, {-0.6f, -0.8f}, {0.85f, 0.0f}};
    return Sample{polygon(p, triangle)};
}

const std::map<std::string, Shape, std::less<>>& shapes() {
    static const std::map<std::string, Shape, std::less<>> table = {
        {"Square", [](P) { return Sample{-1.0f}; }},
        {"RoundedRect",
         [](P p) {
             // Each quadrant is nearly all corner: the image draws it nine-sliced, so the
             // quadrant is the corner at whatever size the rectangle is drawn.
             return Sample{roundBox(p, {0, 0}, {0.97f, 0.97f}, 0.9f)};
         }},
        {"Circle",
         [](P p) {
             return Sample{circle(p, {0, 0}, 0.97f)};
         }},
        // A square with the round hole a Circle would fill: tiled, a veil with windows.
        {"SquareHole",
         [](P p) {
             return Sample{-circle(p, {0, 0}, 0.97f)};
         }},
        {"Ring",
         [](P p) {
             return Sample{std::abs(circle(p, {0, 0}, 0.8f)) - 0.15f};
         }},
        {"ThinRing",
         [](P p) {
             return Sample{std::abs(circle(p, {0, 0}, 0.9f)) - 0.06f};
         }},
        {"SoftDot", softDot},
        {"Finger", finger},
        {"Arrow", [](P p) { return outlined(polygon(p, arrowShape()), 0.07f); }},
        {"Star", [](P p) { return Sample{polygon(p, star(5, 0.97f, 0.42f))}; }},
        {"Badge", badge},
        {"Ball", ball},
        {"CubeIcon", cubeIcon},
        {"Clock", clockFace},
        {"Coin", coin},
        {"Close",
         [](P p) {
             return Sample{std::min(capsule(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f),
                                    capsule(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f))};
         }},
        {"Pause",
         [](P p) {
             return Sample{std::min(roundBox(p, {-0.35f, 0}, {0.18f, 0.75f}, 0.08f),
                                    roundBox(p, {0.35f, 0}, {0.18f, 0.75f}, 0.08f))};
         }},
        {"Play", play},
        {"SignRed", signRed},
        {"SignBlue",
         [](P p) {
             return Sample{roundBox(p, {0, 0}, {0.72f, 0.72f}, 0.08f)};
         }},
        {"SignYellow", [](P p) { return Sample{polygon(p, star(5, 0.95f, 0.42f))}; }},
        {"SignGreen", signGreen},
    };
    return table;
}

} // namespace

namespace {

struct Picture {
    std::unique_ptr<PixelImage> image;
    std::uint64_t revision = 0;
};

std::map<std::string, Picture, std::less<>>& pictures() {
    static std::map<std::string, Picture, std::less<>> table;
    return table;
}

} // namespace

void SpriteArt::SetPicture(const std::string& name, PixelImage picture) {
    Picture& entry = pictures()[name];
    entry.image = std::make_unique<PixelImage>(std::move(picture));
    ++entry.revision;
}

std::uint64_t SpriteArt::Revision(std::string_view name) {
    const auto found = pictures().find(name);
    return found != pictures().end() ? found->second.revision : 0;
}

const PixelImage* SpriteArt::Find(std::string_view name) {
    if (const auto picture = pictures().find(name); picture != pictures().end()) {
        return picture->second.image.get();
    }
    static std::map<std::string, std::unique_ptr<PixelImage>, std::less<>> made;
    if (const auto found = made.find(name); found != made.end()) {
        return found->second.get();
    }
    const auto& table = shapes();
    const auto shape = table.find(name);
    if (shape == table.end()) {
        return nullptr;
    }
    auto image = std::make_unique<PixelImage>(rasterise(shape->second));
    const PixelImage* result = image.get();
    made.emplace(std::string(name), std::move(image));
    return result;
}

const std::vector<std::string_view>& SpriteArt::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& [name, shape] : shapes()) {
            // The views point into the keys of the static table, which outlast this call. The map
            // is sorted, so the names come out in order.
            list.push_back(name);
        }
        return list;
    }();
    return names;
}

} // namespace zt::engine
