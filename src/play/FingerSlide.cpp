#include "play/FingerSlide.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zt {
namespace {

// Chords shorter than this (world units) only touch a corner: no finger rests there.
constexpr float kShortestChord = 1e-4f;

struct Chord {
    float enter = 0.0f; // share of the segment where it enters the octagon
    float exit = 1.0f;  // and where it leaves it
};

// The part of the segment inside the convex octagon about `centre` (Cyrus and Beck's clipping:
// the segment is cut by each edge's inner half-plane in turn).
std::optional<Chord> chordThrough(Point2 from, Point2 delta, Point3 centre) {
    const auto& polygon = PositionInfo::checkPolygon;
    float area = 0.0f;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const Point2 a = polygon[k];
        const Point2 b = polygon[(k + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float outward = area > 0.0f ? 1.0f : -1.0f; // the table's winding, whichever it is
    Chord chord;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const Point2 a{polygon[k].x + centre.x, polygon[k].y + centre.y};
        const Point2 b{polygon[(k + 1) % polygon.size()].x + centre.x,
                       polygon[(k + 1) % polygon.size()].y + centre.y};
        const Point2 normal{outward * (b.y - a.y), -outward * (b.x - a.x)};
        // Inside this edge where normal . (p - a) <= 0, with p = from + t * delta.
        const float along = normal.x * delta.x + normal.y * delta.y;
        const float start = normal.x * (from.x - a.x) + normal.y * (from.y - a.y);
        if (along == 0.0f) {
            if (start > 0.0f) {
                return std::nullopt; // parallel to the edge and outside it
            }
            continue;
        }
        const float t = -start / along;
        if (along < 0.0f) {
            chord.enter = std::max(chord.enter, t);
        } else {
            chord.exit = std::min(chord.exit, t);
        }
        if (chord.enter > chord.exit) {
            return std::nullopt;
        }
    }
    return chord;
}

} // namespace

std::vector<Point3> CellsCrossedBySlide(Point3 from, Point3 to) {
    const Point2 start{from.x, from.y};
    const Point2 delta{to.x - from.x, to.y - from.y};
    const float length = std::hypot(delta.x, delta.y);
    if (length == 0.0f) {
        return {};
    }
    std::vector<Chord> chords;
    for (int row = 1; row <= PositionInfo::RowMax; ++row) {
        for (int col = 1; col <= PositionInfo::ColMax; ++col) {
            const std::optional<Chord> chord =
                chordThrough(start, delta, PositionInfo::GetPositionRowCol(row, col));
            if (chord && chord->enter > 0.0f && chord->exit < 1.0f &&
                (chord->exit - chord->enter) * length >= kShortestChord) {
                chords.push_back(*chord);
            }
        }
    }
    // The octagons do not overlap, so the order of entry is the order of the whole chords.
    std::sort(chords.begin(), chords.end(),
              [](const Chord& a, const Chord& b) { return a.enter < b.enter; });
    std::vector<Point3> points;
    for (const Chord& chord : chords) {
        const float t = (chord.enter + chord.exit) / 2.0f;
        points.push_back({from.x + t * delta.x, from.y + t * delta.y, from.z});
    }
    return points;
}

} // namespace zt
