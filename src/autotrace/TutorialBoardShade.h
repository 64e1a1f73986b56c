#pragma once

// The spotlight on the board while a tutorial example is drawn: a veil of one neutral shade
// lies over the whole board, in front of the pieces, with a round window at each piece of the
// example, so those keep their full colour and every other piece and the board between them
// darken alike (a shade per piece read as pieces of another, muddier colour). The veil is a
// tile per cell, each the cell's pitch wide so that the tiles meet without a seam; an
// example's tile has the window. Behind each piece of the example stands a soft light, which
// makes it stand out on a dark board. The veil stands just in front of the pieces and behind
// the example's line and finger, the lights just behind the pieces.
//
// Template type "TutorialBoardShade" (the theme part "/BoardShade"), properties:
//     "color"       the veil's colour (default black at 45 %)
//     "lightColor"  the lights' colour (default white at 35 %)
//     "depth"       world z of the veil, in front of the pieces (default -0.05)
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

    // Veils every cell but the given ones (1-based row, column), which get a window and a light.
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
    engine::Color color{0.0f, 0.0f, 0.0f, 0.45f};
    engine::Color lightColor{1.0f, 1.0f, 1.0f, 0.35f};
    float depth = -0.05f;
    float lightDepth = 0.05f;
    bool shown = false;
    std::array<engine::SceneObject*, 36> tiles{};
    std::array<engine::SceneObject*, 36> lights{};
};

} // namespace zt
