#pragma once

// A trail behind a moving object (a flying piece): each frame it remembers where the object is,
// forgets points older than `time` seconds, and draws a strip from the object (start width and
// colour) back to the oldest point (end width and colour). Clear() drops the trail at once, as
// when a flight starts somewhere else.

#include "engine/render/Drawable.h"

#include <deque>

namespace zt::engine {

class TrailRenderer : public Drawable {
public:
    float time = 0.25f;
    float startWidth = 0.3f;
    float endWidth = 0.01f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;
    // A new point is kept only this far from the last one, so a still object adds none.
    float minVertexDistance = 0.02f;

    void Clear() { points_.clear(); }
    std::size_t PointCount() const { return points_.size(); }

    void Update() override;
    void Draw(Renderer& renderer, const DrawSpace& space) override;
    // "time", "startWidth", "endWidth", "startColor", "endColor", "emitting",
    // "minVertexDistance", "sortingOrder".
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    struct Point {
        Vec3 position;
        double born;
    };
    std::deque<Point> points_; // newest first
};

} // namespace zt::engine
