#pragma once

// A line through points, with a width and a colour blending from its start to its end (the trace
// line over the board). Points are world positions, or local to the object when useWorldSpace is
// false; widths are in the same units. A round line has a disc at every point, so its ends and
// bends are round; a glow is a soft halo of glowWidth around the whole line, drawn beneath it.

#include "engine/render/Drawable.h"

#include <vector>

namespace zt::engine {

class LineRenderer : public Drawable {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool round = false;
    float glowWidth = 0.0f; // 0: no glow
    Color glowColor{1.0f, 1.0f, 1.0f, 0.2f};

    void Draw(Renderer& renderer, const DrawSpace& space) override;
    // "positions" (an array of points), "useWorldSpace", "startWidth", "endWidth",
    // "startColor", "endColor", "round", "glowWidth", "glowColor", "sortingOrder".
    void Configure(const nlohmann::ordered_json& properties) override;
};

// A strip through world points, width and colour interpolated by the distance along it from the
// first point (t = 0) to the last (t = 1). Shared by lines and trails.
void DrawWorldStrip(Renderer& renderer, const DrawSpace& space, const std::vector<Vec3>& points,
                    float startWidth, float endWidth, Color startColor, Color endColor);

// The same strip's points in pixels, the points behind the camera left out.
std::vector<LinePoint> WorldStripPoints(const DrawSpace& space, const std::vector<Vec3>& points,
                                        float startWidth, float endWidth, Color startColor,
                                        Color endColor);

} // namespace zt::engine
