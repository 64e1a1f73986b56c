#pragma once

// The veil over the board while a tutorial example is drawn: every cell outside the example is
// dimmed, so the eye goes to the path the player is asked to copy. One square per cell, the
// cell pitch wide, so the squares of the dimmed cells join into one sheet with the example's
// cells left clear; it stands just in front of the pieces and behind the example's finger.
//
// Template type "TutorialBoardShade" (the tracer's "AutoTrace/BoardShade"), properties:
//     "color"  the veil's colour (default a dark blue-black at 55 %)
//     "depth"  world z of the squares, in front of the pieces (default -0.05)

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
    // Dims every cell but the given ones (1-based row, column).
    void Show(const std::vector<std::pair<int, int>>& clearCells);
    void Hide();

    bool IsShown() const { return shown; }
    // Whether the cell (1-based) is dimmed now.
    bool IsDimmed(int row, int col) const;
    engine::Color Color() const { return color; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;

private:
    engine::Color color{0.02f, 0.02f, 0.06f, 0.55f};
    float depth = -0.05f;
    bool shown = false;
    std::array<engine::SceneObject*, 36> squares{};
};

} // namespace zt
