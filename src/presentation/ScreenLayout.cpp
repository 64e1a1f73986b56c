#include "presentation/ScreenLayout.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

// The camera's vertical field of view is 60 degrees.
constexpr float kTanHalfFov = 0.57735027f;

constexpr float kLayoutWidth = 320.0f;
constexpr float kBaseHeight = 568.0f;
constexpr float kBaseDistance = 10.0f;

// The board's square, one pitch around the outer cell centres, and its centre.
constexpr float kBoardSize = 5.4f;
constexpr float kBoardCentreY = -1.0f;
// From the top of the goal rings (world y 2.66) down to the board's bottom edge (world y -3.7).
constexpr float kRingsTop = 2.66f;
constexpr float kRingsAndBoardHeight = 6.36f;
// A tall column grows the board until its dots span about 94 % of the width.
constexpr float kTallBoardShare = 0.95f;

// Landscape and square windows, and upright ones nearly as wide as they are tall.
constexpr float kSideAspect = 0.9f;
// The side arrangement's margins around the board and the panel, and the panel's own width.
constexpr float kSideMargin = 16.0f;
constexpr float kPanelWidth = 320.0f;
// The panel takes at most this share of the window's width, so the board keeps the rest.
constexpr float kPanelShare = 0.4f;
// The interface parts' reach from the y they are placed at (template offsets): the top bar
// reaches 45 above and 23 below its group's y; the items reach 66 above the bottom group's y and
// the coins label and pause button 22 below it.
constexpr float kTopBarAbove = 45.0f;
constexpr float kTopBarBelow = 23.0f;
constexpr float kBottomAbove = 66.0f;
constexpr float kBottomBelow = 22.0f;
// The row of four goal rings and the time bar, in ring units, and the width they may fill.
constexpr float kRingRowWidth = 384.0f;
constexpr float kRingRadius = 42.0f;
constexpr float kTimeBarWidth = 500.0f;
constexpr float kPanelContentWidth = 300.0f;
// The tutorial message template shows its text this far above its placed y.
constexpr float kTutorialShownOffset = 80.0f;
constexpr float kTextLineHeight = 46.0f;
constexpr float kGap = 10.0f;

float focalPixels(int screenHeight) {
    return static_cast<float>(screenHeight) / 2.0f / kTanHalfFov;
}

ScreenLayout column(int w, int h) {
    ScreenLayout layout;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    layout.layoutHeight =
        static_cast<int>(std::max(kBaseHeight, std::floor(kLayoutWidth / aspect)));
    const auto H = static_cast<float>(layout.layoutHeight);
    const float E = H - kBaseHeight;
    layout.excessHeight = E;
    layout.unitPixels = std::min(static_cast<float>(w) / kLayoutWidth, static_cast<float>(h) / H);
    layout.interfaceReference = {kLayoutWidth, H};
    layout.topY = H / 2.0f - 58.0f;
    layout.bottomY = 28.0f - H / 2.0f;
    layout.pathScoreY = H / 2.0f - 106.0f;
    layout.tutorialMessageY = H / 2.0f - 208.0f;
    if (E > 0.0f) {
        // Layout units per world unit on the board's plane: the base layout's, grown by the
        // extra height until the board nearly fills the width; height left over goes half above
        // the path score's line and half below the board.
        const float baseScale = kBaseHeight / 2.0f / kTanHalfFov / kBaseDistance;
        const float widest = kTallBoardShare * kLayoutWidth / kBoardSize;
        const float scale = std::min(widest, baseScale + E / kRingsAndBoardHeight);
        const float spare = std::max(0.0f, E - kRingsAndBoardHeight * (scale - baseScale));
        const float ringsTop = kRingsTop * baseScale + E / 2.0f - spare / 2.0f;
        layout.camera = {0.0f, kRingsTop - ringsTop / scale, -(H / 2.0f / kTanHalfFov / scale)};
        layout.pathScoreY -= spare / 2.0f;
        layout.tutorialMessageY -= spare / 2.0f;
    }
    layout.boardPixelsPerUnit = focalPixels(h) / -layout.camera.z;
    return layout;
}

ScreenLayout side(int w, int h) {
    ScreenLayout layout;
    layout.arrangement = ScreenLayout::Arrangement::Side;
    const auto W = static_cast<float>(w);
    const auto Hp = static_cast<float>(h);
    const float s =
        std::min(Hp / kBaseHeight, kPanelShare * W / (kPanelWidth + 2.0f * kSideMargin));
    const float board =
        std::min(Hp - 2.0f * kSideMargin * s, W - (kPanelWidth + 3.0f * kSideMargin) * s);
    // The board and the panel are centred together, the board on the left.
    const float together = board + (kSideMargin + kPanelWidth) * s;
    const float boardCentre = -together / 2.0f + board / 2.0f;
    const float panelCentre = together / 2.0f - kPanelWidth * s / 2.0f;

    const float q = board / kBoardSize;
    layout.unitPixels = s;
    layout.boardPixelsPerUnit = q;
    layout.interfaceReference = {W / s, Hp / s};
    layout.camera = {-boardCentre / q, kBoardCentreY, -focalPixels(h) / q};

    // The panel lines up with the board: the top bar with its top edge, the items and the pause
    // button with its bottom edge; under the top bar the path score's line, the goal rings and
    // the tutorial message.
    const float half = board / 2.0f / s;
    layout.panelX = panelCentre / s;
    layout.panelWidth = kPanelWidth;
    layout.topY = half - kTopBarAbove;
    layout.bottomY = -half + kBottomBelow;
    const float ringScale = kPanelContentWidth / kRingRowWidth;
    const float ringRadius = kRingRadius * ringScale;
    layout.pathScoreY = layout.topY - kTopBarBelow - kGap - kTextLineHeight / 2.0f;
    const float ringsY = layout.pathScoreY - kTextLineHeight / 2.0f - ringRadius;
    layout.tutorialMessageY =
        ringsY - ringRadius - kGap - kTextLineHeight / 2.0f - kTutorialShownOffset;

    const float worldPerLayout = s / q;
    layout.sliderCanvas = {layout.camera.x + layout.panelX * worldPerLayout,
                           layout.camera.y + ringsY * worldPerLayout, 0.0f};
    layout.sliderUnitsPerRingUnit = ringScale * worldPerLayout;
    layout.timeBarUnitsPerRingUnit = kPanelContentWidth / kTimeBarWidth * worldPerLayout;
    return layout;
}

} // namespace

Point2 ScreenLayout::BoardPointToPixel(Point3 world, int screenWidth, int screenHeight) const {
    return {static_cast<float>(screenWidth) / 2.0f + (world.x - camera.x) * boardPixelsPerUnit,
            static_cast<float>(screenHeight) / 2.0f - (world.y - camera.y) * boardPixelsPerUnit};
}

Point3 ScreenLayout::LayoutPointAtDepth(Point2 layout, float depth, int screenHeight) const {
    const float perPixel = (depth - camera.z) / focalPixels(screenHeight);
    return {camera.x + layout.x * unitPixels * perPixel,
            camera.y + layout.y * unitPixels * perPixel, depth};
}

ScreenLayout LayOutScreen(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        return column(static_cast<int>(kLayoutWidth), static_cast<int>(kBaseHeight));
    }
    const float aspect = static_cast<float>(widthPixels) / static_cast<float>(heightPixels);
    return aspect >= kSideAspect ? side(widthPixels, heightPixels)
                                 : column(widthPixels, heightPixels);
}

} // namespace zt
