/*
 * Every shape appends its corners to vertices_ and then describes them with a command, so the
 * order of the two arrays is the order of drawing. A shape notes the vertex count before it
 * starts, adds corners through vertex(), and ends with draw(), which lengthens the last command or
 * opens a new one. A Clear, Clip or Effect command stops that merging simply by standing last in
 * the list. The arrays grow until Reset() empties them, while the clip state lives on beside them.
 */
#include "engine/render/TriangleBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zt::engine {
namespace {

// Clamping comes before scaling, so colours outside 0..1 saturate: 1.2 gives 255, and 0.5 gives
// 127.5, which rounds up to 128.
std::int32_t channel(float c) {
    return static_cast<std::int32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

Color mean(Color a, Color b) {
    return Color::Lerp(a, b, 0.5f);
}

} // namespace

void TriangleBatch::Reset() {
    vertices_.clear();
    commands_.clear();
    // The clip outlives a submission: the next one starts under it again.
    if (clipped_) {
        // With a clip in force, Empty() is therefore false right after a reset.
        command(BatchOp::Clip, {1, clip_.x, clip_.y, clip_.width, clip_.height});
    }
}

void TriangleBatch::vertex(float x, float y, Color c, float u, float v, int page) {
    vertices_.push_back({x, y, c.r, c.g, c.b, c.a, u, v, static_cast<float>(page)});
}

void TriangleBatch::command(BatchOp op, std::initializer_list<std::int32_t> arguments) {
    commands_.push_back(static_cast<std::int32_t>(op));
    commands_.insert(commands_.end(), arguments.begin(), arguments.end());
    // Zeros fill the command up to its fixed size: Clear's op and three arguments get two zeros.
    // More than five arguments would be cut off here.
    commands_.resize(commands_.size() + kBatchCommandSize - 1 - arguments.size(), 0);
}

// The corners from firstVertex to the end of the array must all belong to this shape. As each
// shape closes with this call, the last Draw command ends exactly at firstVertex, and raising its
// count is enough to take the new corners in. A rectangle after a disc of 8 edges turns a count of
// 24 into 30.
void TriangleBatch::draw(BlendMode blend, std::size_t firstVertex) {
    const auto added = static_cast<std::int32_t>(vertices_.size() - firstVertex);
    if (added == 0) {
        return;
    }
    const std::int32_t mode = blend == BlendMode::Add ? 1 : 0;
    if (commands_.size() >= kBatchCommandSize) {
        // The pointer is used only before command() appends, since growing the vector could move
        // its storage.
        std::int32_t* last = &commands_[commands_.size() - kBatchCommandSize];
        if (last[0] == static_cast<std::int32_t>(BatchOp::Draw) && last[1] == mode) {
            last[3] += added;
            return;
        }
    }
    command(BatchOp::Draw, {mode, static_cast<std::int32_t>(firstVertex), added});
}

void TriangleBatch::Triangles(std::span<const MeshVertex> corners, const AtlasArea& image,
                              BlendMode blend) {
    const std::size_t first = vertices_.size();
    // An incomplete last triangle is dropped: 7 corners draw 6, and fewer than 3 add no command.
    const std::size_t count = corners.size() - corners.size() % 3;
    for (std::size_t i = 0; i < count; ++i) {
        const MeshVertex& c = corners[i];
        // Outside 0..1 would sample a neighbour in the atlas; a lone texture would clamp.
        const float u = std::clamp(c.uv.x, 0.0f, 1.0f);
        const float v = std::clamp(c.uv.y, 0.0f, 1.0f);
        // Linear mapping into the area: with u0 = 0.25 and u1 = 0.5, a corner at u = 0.5 samples
        // 0.375.
        vertex(c.position.x, c.position.y, c.color, image.u0 + (image.u1 - image.u0) * u,
               image.v0 + (image.v1 - image.v0) * v, image.page);
    }
    draw(blend, first);
}

void TriangleBatch::Rectangle(float left, float top, float width, float height, Color color,
                              const AtlasArea& image) {
    const std::size_t first = vertices_.size();
    const float right = left + width;
    const float bottom = top + height;
    // Two triangles share the diagonal from top left to bottom right. Those two corners are stored
    // twice, because the batch has no index array.
    for (const auto& [x, y, u, v] :
         {std::array{left, top, image.u0, image.v0}, std::array{right, top, image.u1, image.v0},
          std::array{right, bottom, image.u1, image.v1}, std::array{left, top, image.u0, image.v0},
          std::array{right, bottom, image.u1, image.v1},
          std::array{left, bottom, image.u0, image.v1}}) {
        vertex(x, y, color, u, v, image.page);
    }
    draw(BlendMode::Alpha, first);
}

void TriangleBatch::Polygon(std::span<const Vec2> corners, Color color, const AtlasArea& solid) {
    if (corners.size() < 3) {
        return;
    }
    const std::size_t first = vertices_.size();
    // A fan around corner 0: four corners give the triangles 0,1,2 and 0,2,3. It fills the outline
    // correctly only when corner 0 sees the whole shape, as in a convex polygon.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        for (const Vec2& p : {corners[0], corners[i], corners[i + 1]}) {
            // Every corner samples the same point of the solid area, so the texture adds no
            // variation.
            vertex(p.x, p.y, color, solid.u0, solid.v0, solid.page);
        }
    }
    draw(BlendMode::Alpha, first);
}

int TriangleBatch::DiscSegments(float radius) {
    // An edge of angle 2π/n strays r(1 - cos(π/n)) ≈ r π² / (2 n²) from the circle.
    const float n = std::numbers::pi_v<float> * std::sqrt(std::max(radius, 0.0f) * 2.0f);
    return std::clamp(static_cast<int>(std::ceil(n)), 8, 128);
}

void TriangleBatch::Disc(Vec2 center, float radius, Color color, const AtlasArea& solid) {
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
    if (!(radius > 0.0f)) {
        return;
    }
    const std::size_t first = vertices_.size();
    arc(center, radius, 0.0f, DiscSegments(radius), 2.0f * std::numbers::pi_v<float>, color, solid);
    draw(BlendMode::Alpha, first);
}

void TriangleBatch::arc(Vec2 center, float radius, float from, int segments, float sweep,
                        Color color, const AtlasArea& solid) {
    // Each edge's far end is the near one turned by one step: two sines for the whole arc.
    const float step = sweep / static_cast<float>(segments);
    const float turnCos = std::cos(step);
    const float turnSin = std::sin(step);
    Vec2 edge{radius * std::cos(from), radius * std::sin(from)};
    for (int i = 0; i < segments; ++i) {
        // Both coordinates need the old pair, so the turned edge is built whole before it replaces
        // the near one.
        const Vec2 next{edge.x * turnCos - edge.y * turnSin, edge.x * turnSin + edge.y * turnCos};
        vertex(center.x, center.y, color, solid.u0, solid.v0, solid.page);
        vertex(center.x + edge.x, center.y + edge.y, color, solid.u0, solid.v0, solid.page);
        vertex(center.x + next.x, center.y + next.y, color, solid.u0, solid.v0, solid.page);
        edge = next;
    }
}

// Each pair of neighbours is drawn by itself, so n points give n - 1 segments, and an empty or
// single-point strip draws nothing.
void TriangleBatch::LineStrip(std::span<const LinePoint> points, const AtlasArea& solid) {
    constexpr float kPi = std::numbers::pi_v<float>;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const LinePoint& from = points[i];
        const LinePoint& to = points[i + 1];
        // Half a pixel is the least width: ends of 0.3 and 0.1 average 0.2 and are drawn at 0.5.
        const float width = std::max(0.5f, (from.width + to.width) / 2.0f);
        const float radius = width / 2.0f;
        const Color color = mean(from.color, to.color);
        const Vec2 along{to.position.x - from.position.x, to.position.y - from.position.y};
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // Coinciding points have no direction and would divide by zero below, so they become a dot
        // of the line's width.
        if (!(length > 0.0f)) {
            Disc(from.position, radius, color, solid);
            continue;
        }
        // The band and its two half-disc ends do not overlap, so a translucent segment is
        // evenly translucent, as one stroked path is.
        const Vec2 side{-along.y / length * radius, along.x / length * radius};
        const Vec2 band[4] = {{from.position.x + side.x, from.position.y + side.y},
                              {to.position.x + side.x, to.position.y + side.y},
                              {to.position.x - side.x, to.position.y - side.y},
                              {from.position.x - side.x, from.position.y - side.y}};
        Polygon(band, color, solid);
        // Taken after Polygon() has recorded the band; an earlier value would count the band's
        // corners twice.
        const std::size_t first = vertices_.size();
        const float heading = std::atan2(along.y, along.x);
        const int segments = std::max(4, DiscSegments(radius) / 2);
        // The far end starts a quarter turn before the heading and sweeps through it, bulging
        // forwards; the near end starts a quarter turn after it and bulges backwards.
        arc(to.position, radius, heading - kPi / 2.0f, segments, kPi, color, solid);
        arc(from.position, radius, heading + kPi / 2.0f, segments, kPi, color, solid);
        draw(BlendMode::Alpha, first);
    }
}

void TriangleBatch::Clear(Color c) {
    // Alpha is not passed on.
    command(BatchOp::Clear, {channel(c.r), channel(c.g), channel(c.b)});
}

void TriangleBatch::Clip(const PixelRect* clip) {
    if (!clip) {
        if (clipped_) {
            clipped_ = false;
            command(BatchOp::Clip, {0});
        }
        return;
    }
    if (clipped_ && clip_ == *clip) {
        return;
    }
    clipped_ = true;
    // Remembered for the comparison above and for Reset(), which issues it again.
    clip_ = *clip;
    command(BatchOp::Clip, {1, clip->x, clip->y, clip->width, clip->height});
}

void TriangleBatch::Effect(ImageEffect effect) {
    command(BatchOp::Effect, {effect == ImageEffect::Glow ? 1 : 0});
}

} // namespace zt::engine
