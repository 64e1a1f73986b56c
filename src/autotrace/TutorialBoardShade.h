#pragma once

// The spotlight on the board while a tutorial example is drawn: every piece outside the example
// is covered by a round shade the size of a piece, and every piece of the example stands on a
// soft light. Round shades dim the pieces and leave the board between them as it is, so no
// piece is cut by the edge of a shade and the example's cells show no pale box around them;
// the light behind the example is what makes it stand out on a dark board, where a dark shade
// barely shows. The shades stand just in front of the pieces and behind the example's finger,
// the lights just behind the pieces.
//
// Template type "TutorialBoardShade" (the theme part "/BoardShade"), properties:
//     "size"        a shade's width: the theme's piece with its halo, under the cell pitch, so
//                   that neighbouring shades never overlap into a darker seam (default 0.84)
//     "color"       the shades' colour (default a dark blue-black at 40 %)
//     "lightColor"  the lights' colour (default white at 35 %)
//     "depth"       world z of the shades, in front of the pieces (default -0.05)
//     "lightDepth"  world z of the lights, behind the pieces (default 0.05)

#include "engine/Component.h"
#include "engine/Math.h"

#include <array>
#include <utility>
#include <vector>

namespace zt::engine {
class SceneObject;
}

namespace zt {

class TutorialBoardShade : public engine::Component {
public:
    static constexpr float LightSize = 1.15f;

    // Dims every cell but the given ones (1-based row, column) and lights those.
    void Show(const std::vector<std::pair<int, int>>& clearCells);
    void Hide();

    bool IsShown() const { return shown; }
    // Whether the cell (1-based) is dimmed now, and whether it is lit.
    bool IsDimmed(int row, int col) const;
    bool IsLit(int row, int col) const;
    engine::Color Color() const { return color; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;

private:
    float size = 0.84f;
    engine::Color color{0.02f, 0.02f, 0.06f, 0.4f};
    engine::Color lightColor{1.0f, 1.0f, 1.0f, 0.35f};
    float depth = -0.05f;
    float lightDepth = 0.05f;
    bool shown = false;
    std::array<engine::SceneObject*, 36> shades{};
    std::array<engine::SceneObject*, 36> lights{};
};

} // namespace zt
