/*
 * Draws a sprite rectangle, whole or partly filled, as a list of triangles. FillOutline describes
 * the visible part as a polygon in the unit square, with (0, 0) at the bottom left, and Draw maps
 * that square onto the object's quad and then to pixels. Straight fills with a corner radius go
 * through NineSlice, while the rest become a triangle fan around the outline's first point. If a
 * point needed for the shape has no pixel, the image is skipped for that frame.
 */
#include "engine/render/Image.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/render/NineSlice.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Where a ray from the centre at angle a (radians, 0 pointing right, counter-clockwise) leaves
// the unit square.
Vec2 edgePoint(float a) {
    // Scaling the longer component to 0.5 puts the point on the border: 0 degrees gives (1, 0.5),
    // and 45 degrees gives the corner (1, 1).
    const float dx = std::cos(a);
    const float dy = std::sin(a);
    const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * reach, 0.5f + dy * reach};
}

// Builds the pie shape as centre, start point, passed corners, end point. From the top (origin 2),
// clockwise by 0.25, the sweep runs from 90 to 0 degrees and gives (0.5, 0.5), (0.5, 1), (1, 1),
// (1, 0.5).
std::vector<Vec2> radialOutline(int origin, bool clockwise, float amount) {
    // Start angles for origins 0 to 3: bottom, right, top, left. Other values are clamped to this
    // range.
    static constexpr float kStart[4] = {-kPi / 2.0f, 0.0f, kPi / 2.0f, kPi};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = 2.0f * kPi * amount * (clockwise ? -1.0f : 1.0f);
    std::vector<Vec2> outline{{0.5f, 0.5f}, edgePoint(start)};
    // The square's corners lie at odd multiples of 45 degrees; each one the sweep passes is a
    // point of the outline.
    const float step = kPi / 2.0f;
    const float from = std::min(start, start + sweep);
    const float to = std::max(start, start + sweep);
    std::vector<float> corners;
    // Starts at the first corner angle not below the lower end; from -90 degrees that is -45.
    // Corners exactly on either end are left out, because the start and end points are added
    // separately and would be duplicated.
    for (float c = std::ceil((from - kPi / 4.0f) / step) * step + kPi / 4.0f; c < to; c += step) {
        if (c > from) {
            corners.push_back(c);
        }
    }
    // Corners were gathered by rising angle, but a clockwise sweep meets them in falling order;
    // without the reversal the outline would cross itself.
    if (clockwise) {
        std::reverse(corners.begin(), corners.end());
    }
    for (float c : corners) {
        outline.push_back(edgePoint(c));
    }
    outline.push_back(edgePoint(start + sweep));
    return outline;
}

// Since "None" is also a valid name, ok is what tells it apart from unknown text. Matching is
// case-sensitive.
Image::FillMethod parseFillMethod(const std::string& text, bool& ok) {
    ok = true;
    if (text == "None") {
        return Image::FillMethod::None;
    }
    if (text == "Horizontal") {
        return Image::FillMethod::Horizontal;
    }
    if (text == "Vertical") {
        return Image::FillMethod::Vertical;
    }
    if (text == "Radial360") {
        return Image::FillMethod::Radial360;
    }
    ok = false;
    return Image::FillMethod::None;
}

} // namespace

std::vector<Vec2> FillOutline(Image::FillMethod method, int origin, bool clockwise, float amount) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    // A full fill of any method is the plain square, so a complete radial fill can also take the
    // rounded path in other respects only if its method is not Radial360.
    if (method == Image::FillMethod::None || a >= 1.0f) {
        return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }
    if (a <= 0.0f) {
        return {};
    }
    switch (method) {
    case Image::FillMethod::Horizontal:
        // Origin 1 fills from the right: an amount of 0.25 shows x from 0.75 to 1. Other origins
        // fill from the left.
        return origin == 1 ? std::vector<Vec2>{{1 - a, 0}, {1, 0}, {1, 1}, {1 - a, 1}}
                           : std::vector<Vec2>{{0, 0}, {a, 0}, {a, 1}, {0, 1}};
    case Image::FillMethod::Vertical:
        return origin == 1 ? std::vector<Vec2>{{0, 1 - a}, {1, 1 - a}, {1, 1}, {0, 1}}
                           : std::vector<Vec2>{{0, 0}, {1, 0}, {1, a}, {0, a}};
    case Image::FillMethod::Radial360:
        return radialOutline(origin, clockwise, a);
    case Image::FillMethod::None:
        break;
    }
    return {};
}

float Image::EffectiveCornerRadius() const {
    // Zero is an explicit choice of square corners; only a negative radius falls back to the
    // sprite's default.
    if (cornerRadius >= 0.0f) {
        return cornerRadius;
    }
    return sprite == "RoundedRect" ? DefaultCornerRadius : 0.0f;
}

void Image::Draw(Renderer& renderer, const DrawSpace& space) {
    if (color.a <= 0.0f) {
        return;
    }
    const std::vector<Vec2> outline =
        FillOutline(fillMethod, fillOrigin, fillClockwise, fillAmount);
    // An empty fill returns no points. This check also keeps the size() - 2 further down from
    // wrapping around.
    if (outline.size() < 3) {
        return;
    }
    const Quad quad = ObjectQuad(Object(), size, pivot);
    const Vec3 origin = quad.corners[0];
    const Vec3 across = quad.corners[1] - origin;
    const Vec3 up = quad.corners[3] - origin;
    // Blends along the quad's edges, so rotation, scale and pivot are already included; (0.5, 0.5)
    // is the middle of the rectangle.
    auto toPixel = [&](Vec2 at) { return space.ToPixels(origin + across * at.x + up * at.y); };

    std::vector<MeshVertex> triangles;
    const float radius = EffectiveCornerRadius();
    // Radial fills skip the slicing because their outline is not a rectangle. Both sizes must be
    // positive, as the radius is divided by them.
    if (radius > 0.0f && fillMethod != FillMethod::Radial360 && size.x > 0.0f && size.y > 0.0f) {
        // A straight fill's outline is a rectangle: slice the part it shows.
        Vec2 from{1.0f, 1.0f};
        Vec2 to{0.0f, 0.0f};
        for (Vec2 p : outline) {
            from = {std::min(from.x, p.x), std::min(from.y, p.y)};
            to = {std::max(to.x, p.x), std::max(to.y, p.y)};
        }
        // The radius becomes a fraction of each side: 8 units on a 100 by 40 image is 0.08 across
        // and 0.2 up, which keeps the corners round in local units.
        const std::vector<SlicePoint> pieces =
            NineSlice(from, to, {radius / size.x, radius / size.y});
        triangles.reserve(pieces.size());
        for (const SlicePoint& p : pieces) {
            const std::optional<Vec2> pixel = toPixel(p.at);
            if (!pixel) {
                return; // partly behind the camera: not drawn rather than drawn torn
            }
            triangles.push_back({*pixel, color, p.uv});
        }
        renderer.DrawSprite(sprite, triangles, blend);
        return;
    }

    std::vector<MeshVertex> points;
    points.reserve(outline.size());
    for (Vec2 uv : outline) {
        const std::optional<Vec2> pixel = toPixel(uv);
        if (!pixel) {
            return; // partly behind the camera: not drawn rather than drawn torn
        }
        // The outline's y grows upward while v is flipped, so the bottom edge gets v = 1.
        points.push_back({*pixel, color, {uv.x, 1.0f - uv.y}});
    }
    triangles.reserve((points.size() - 2) * 3);
    // For a radial fill points[0] is the centre, so the fan stays correct even when the sweep
    // passes half a turn and the shape is no longer convex. Four points give two triangles.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        triangles.push_back(points[0]);
        triangles.push_back(points[i]);
        triangles.push_back(points[i + 1]);
    }
    renderer.DrawSprite(sprite, triangles, blend);
}

void Image::Configure(const nlohmann::ordered_json& properties) {
    ReadString(properties, "sprite", sprite, "Image");
    ReadColor(properties, "color", color, "Image");
    ReadVec2(properties, "size", size, "Image");
    ReadVec2(properties, "pivot", pivot, "Image");
    std::string method;
    if (ReadString(properties, "fillMethod", method, "Image")) {
        bool ok = false;
        const FillMethod parsed = parseFillMethod(method, ok);
        if (ok) {
            fillMethod = parsed;
        } else {
            platform::Log("Image: fillMethod '" + method + "' is not known");
        }
    }
    ReadInt(properties, "fillOrigin", fillOrigin, "Image");
    ReadBool(properties, "fillClockwise", fillClockwise, "Image");
    ReadFloat(properties, "fillAmount", fillAmount, "Image");
    bool additive = false;
    // Without a readable "additive" value the blend mode stays as it was, rather than being reset
    // to Alpha.
    if (ReadBool(properties, "additive", additive, "Image")) {
        blend = additive ? BlendMode::Add : BlendMode::Alpha;
    }
    ReadInt(properties, "sortingOrder", sortingOrder, "Image");
    ReadFloat(properties, "cornerRadius", cornerRadius, "Image");
}

} // namespace zt::engine
