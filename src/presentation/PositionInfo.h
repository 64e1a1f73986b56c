#pragma once

// The board's geometry and the layout that follows the screen's shape.
//
// Everything here is a fixed table or a formula of the screen size: where each cell's centre
// lies in world space, which cell a touch point hits, and the family of positions (camera,
// goal-slider canvas, tutorial markers, capture area, effect targets) that follow the
// arrangement ScreenLayout chooses for the screen: a column for an upright phone, laid out for
// 320 x 568 and stretched on taller screens, or the board beside the interface on a landscape
// or square one.
//
// The table knows nothing of the engine. The screen size in pixels is the one piece of state:
// the game's set-up gives it once (SetScreenSize) before any stretched position is asked for;
// until then a 320 x 568 screen is assumed. Points are returned as plain Point3 values for the
// caller to convert into its own vector type.

#include "board/CellPlace.h"
#include "presentation/Geometry.h"
#include "presentation/ScreenLayout.h"

#include <array>

namespace zt {

class PositionInfo {
public:
    enum class DeviceType : int { Normal = 0, iPhoneX = 1, iPadNew = 2 };

    static constexpr int RowMax = 6;
    static constexpr int ColMax = 6;
    static constexpr float StartRowPosition = 1.25f;
    static constexpr float StartColPosition = -2.25f;
    static constexpr float DurationRow = 0.9f;
    static constexpr float DurationCol = 0.9f;

    // The layout height every stretched position is measured from.
    static constexpr int BaseScreenHeight = 568;
    static constexpr int LayoutWidth = 320;

    // The hit area about a cell centre: an octagon reaching 0.42 from the centre with its corners
    // cut at 0.1 from each axis. Neighbouring octagons leave a gap between them, and the wider
    // gap at the corners is what lets a finger slide to a diagonal neighbour without touching
    // the two cells beside it.
    static constexpr std::array<Point2, 8> checkPolygon{{{-0.1f, 0.42f},
                                                         {-0.42f, 0.1f},
                                                         {-0.42f, -0.1f},
                                                         {-0.1f, -0.42f},
                                                         {0.1f, -0.42f},
                                                         {0.42f, -0.1f},
                                                         {0.42f, 0.1f},
                                                         {0.1f, 0.42f}}};

    // The screen in pixels. Sizes of 0 or below are kept as given; the formulas treat them as a
    // screen of the base layout.
    static void SetScreenSize(int widthPixels, int heightPixels);

    // Centre of a cell, row and column 1-based.
    static Point3 GetPositionRowCol(int row, int col);
    static Point3 GetPositionRowCol(CellPlace place);
    // The same point, for the automatic tracer's line.
    static Point3 GetItemLinePositionRowCol(int row, int col);

    // The first cell, in row-major order, whose octagon holds the point (x and y only). On a hit
    // row, col and elementPosition name the cell and its centre; on a miss they are 0.
    static bool GetNearestPositionRowCol(int& row, int& col, Point3& elementPosition,
                                         Point3 position);

    // Whether tapPoint lies in the octagon placed at targetPoint.
    static bool isInPolygon(Point3 tapPoint, Point3 targetPoint);

    // Local position of the goal slider of a colour (ColorInfo::ColorType value).
    static Point3 PositionCircleSlider(int colorType);

    static DeviceType GetiOSDeviceType();
    // Where the board and the play interface go on the screen set last (ScreenLayout.h).
    static ScreenLayout Layout();
    // The layout height H of the windows' canvases: in the column the height the 320-unit width
    // gives for the screen's aspect, never below 568; 568 beside the board.
    static int GetScreenHeight();
    // How much farther than the base 10 units the camera stands from the board.
    static float GetAdjust();
    static Point3 GetCameraPosition();
    // The goal rings' world canvas: its height, and its whole position.
    static float GetSliderPosition();
    static Point3 GetSliderCanvasPosition();
    // The windows' and menus' canvases: 320 x H.
    static Point2 GetCanvasScalerReferenceResolution(DeviceType deviceType);
    // The play interface's canvas: the whole screen in layout units.
    static Point2 GetPlayInterfaceReferenceResolution();
    // Where the tutorial points at the remove-element button and its confirmation.
    static Point3 GetRemoveElementPos();
    static Point3 GetItemRemoveConfirmPosition();
    static Point3 GetTapHereRowCol(Point3 basePosition);
    // The capture's width as a share of the screen's width, for an image shown on the play
    // interface's canvas 306.7 layout units wide.
    static float GetCaptureRatio();
    static float GetElementAttackGoal();
    static Point3 GetTargetPositionTimeMode(Point3 basePosition);

private:
    // E, the layout height above the base layout (0 or more).
    static float excessHeight();
};

} // namespace zt
