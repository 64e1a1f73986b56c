#pragma once

// Where the board and the play interface go on a screen of a given shape.
//
// Two arrangements:
// - Column, for phones held upright: the interface is 320 layout units wide, the top bar at the
//   top, the goal rings over the board, the items and the pause button at the bottom. The board
//   was laid out for 320 x 568; a taller screen first grows the board until it nearly fills the
//   width, then shares what height is left above and below it.
// - Side, for landscape and square windows: the board as large as the height allows on the left,
//   and the interface as one panel on its right (top bar level with the board's top edge, items
//   and pause level with its bottom edge, the goal rings between them).
//
// The world stays where the rules put it (cell (1, 1) at (-2.25, 1.25), 0.9 apart, on z = 0):
// the camera moves to show the board where the arrangement wants it, so a touch goes through
// the camera's screen-to-world and hits the cell drawn under it in every arrangement. Values are
// world units or layout units (the play interface's canvas, origin at the screen's centre, y up).

#include "presentation/Geometry.h"

namespace zt {

struct ScreenLayout {
    enum class Arrangement { Column, Side };

    Arrangement arrangement = Arrangement::Column;
    // The column's layout height H (never below 568); 568 in the side arrangement, where the
    // windows keep the phone's proportions in the middle of the screen.
    int layoutHeight = 568;
    // H - 568 in the column; 0 beside the board.
    float excessHeight = 0.0f;
    // Pixels per layout unit of the play interface.
    float unitPixels = 1.0f;
    // The play interface canvas's reference resolution: the screen in layout units.
    Point2 interfaceReference{320.0f, 568.0f};
    // Pixels per world unit on the board's plane.
    float boardPixelsPerUnit = 1.0f;
    Point3 camera{0.0f, 0.0f, -10.0f};

    // The interface's parts, in layout units: the x every part is centred on, the width they
    // may use, and the y of the top bar group, the bottom bar group, the path score and the
    // tutorial message (each the y its template's offsets are measured from).
    float panelX = 0.0f;
    float panelWidth = 320.0f;
    float topY = 226.0f;
    float bottomY = -256.0f;
    float pathScoreY = 178.0f;
    float tutorialMessageY = 76.0f;

    // The goal rings' world canvas: its position and its world units per ring unit. The rings
    // stand 100 ring units apart (384 for the row of four, 500 for the time bar).
    Point3 sliderCanvas{0.0f, 2.2f, 0.0f};
    float sliderUnitsPerRingUnit = 0.01f;
    float timeBarUnitsPerRingUnit = 0.01f;

    // The screen pixel (origin top left, y down) of a world point on the board's plane.
    Point2 BoardPointToPixel(Point3 world, int screenWidth, int screenHeight) const;
    // The world point at `depth` (world z) that the camera shows at a layout point.
    Point3 LayoutPointAtDepth(Point2 layout, float depth, int screenHeight) const;
};

// The layout for a screen in pixels. A size of 0 or below is taken as the base 320 x 568.
ScreenLayout LayOutScreen(int widthPixels, int heightPixels);

} // namespace zt
