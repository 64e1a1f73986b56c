#include "presentation/PositionInfo.h"

#include <cmath>

namespace zt {
namespace {

struct ScreenSize {
    int width = PositionInfo::LayoutWidth;
    int height = PositionInfo::BaseScreenHeight;
};

ScreenSize& screen() {
    static ScreenSize size;
    return size;
}

} // namespace

void PositionInfo::SetScreenSize(int widthPixels, int heightPixels) {
    screen() = {widthPixels, heightPixels};
}

Point3 PositionInfo::GetPositionRowCol(int row, int col) {
    return GetPositionRowCol(CellPlace::FromRow1Col1(row, col));
}

Point3 PositionInfo::GetPositionRowCol(CellPlace place) {
    return {StartColPosition + DurationCol * static_cast<float>(place.col0()),
            StartRowPosition - DurationRow * static_cast<float>(place.row0()), 0.0f};
}

Point3 PositionInfo::GetItemLinePositionRowCol(int row, int col) {
    return GetPositionRowCol(row, col);
}

bool PositionInfo::GetNearestPositionRowCol(int& row, int& col, Point3& elementPosition,
                                            Point3 position) {
    row = 0;
    col = 0;
    elementPosition = {};
    for (int r = 1; r <= RowMax; ++r) {
        for (int c = 1; c <= ColMax; ++c) {
            const Point3 centre = GetPositionRowCol(r, c);
            if (isInPolygon(position, centre)) {
                row = r;
                col = c;
                elementPosition = centre;
                return true;
            }
        }
    }
    return false;
}

bool PositionInfo::isInPolygon(Point3 tapPoint, Point3 targetPoint) {
    // Crossing count towards +x. The closing edge (last point to first) is horizontal and can
    // never be crossed, so it is left out.
    int crossings = 0;
    for (std::size_t k = 0; k + 1 < checkPolygon.size(); ++k) {
        const float x0 = checkPolygon[k].x + targetPoint.x;
        const float y0 = checkPolygon[k].y + targetPoint.y;
        const float x1 = checkPolygon[k + 1].x + targetPoint.x;
        const float y1 = checkPolygon[k + 1].y + targetPoint.y;
        const bool spans =
            (y0 <= tapPoint.y && tapPoint.y < y1) || (y1 <= tapPoint.y && tapPoint.y < y0);
        if (spans && tapPoint.x < x0 + (tapPoint.y - y0) / (y1 - y0) * (x1 - x0)) {
            ++crossings;
        }
    }
    return crossings % 2 == 1;
}

Point3 PositionInfo::PositionCircleSlider(int colorType) {
    return {150.0f - 100.0f * static_cast<float>(colorType), 4.0f, 0.0f};
}

PositionInfo::DeviceType PositionInfo::GetiOSDeviceType() {
    const ScreenSize size = screen();
    if (size.height != 0 &&
        static_cast<float>(size.width) / static_cast<float>(size.height) < 0.463f) {
        return DeviceType::iPhoneX;
    }
    if (size.width + size.height == 4056) {
        return DeviceType::iPadNew;
    }
    return DeviceType::Normal;
}

ScreenLayout PositionInfo::Layout() {
    const ScreenSize size = screen();
    return LayOutScreen(size.width, size.height);
}

int PositionInfo::GetScreenHeight() {
    return Layout().layoutHeight;
}

float PositionInfo::excessHeight() {
    return Layout().excessHeight;
}

float PositionInfo::GetAdjust() {
    return -Layout().camera.z - 10.0f;
}

Point3 PositionInfo::GetCameraPosition() {
    return Layout().camera;
}

float PositionInfo::GetSliderPosition() {
    return Layout().sliderCanvas.y;
}

Point3 PositionInfo::GetSliderCanvasPosition() {
    return Layout().sliderCanvas;
}

Point2 PositionInfo::GetCanvasScalerReferenceResolution(DeviceType /*deviceType*/) {
    return {static_cast<float>(LayoutWidth), static_cast<float>(GetScreenHeight())};
}

Point2 PositionInfo::GetPlayInterfaceReferenceResolution() {
    return Layout().interfaceReference;
}

namespace {

// The tutorial's markers for the item buttons were placed on the base layout at depth -5, five
// units in front of the camera; elsewhere they keep their place beside the bottom bar.
constexpr Point3 kBaseRemoveMarker{-1.145614f, -2.419536f, -5.0f};
constexpr Point3 kBaseConfirmMarker{-0.5f, -2.4f, -5.0f};

Point3 besideTheBottomBar(const ScreenLayout& layout, Point3 base, int screenHeight) {
    const ScreenLayout baseLayout = LayOutScreen(0, 0);
    if (layout.arrangement == baseLayout.arrangement && layout.excessHeight == 0.0f) {
        return base;
    }
    // Layout units per world unit at the markers' depth on the base layout.
    const float perWorld = static_cast<float>(PositionInfo::BaseScreenHeight) / 2.0f / 0.57735027f /
                           (base.z - baseLayout.camera.z);
    const Point2 fromBottom{base.x * perWorld - baseLayout.panelX,
                            base.y * perWorld - baseLayout.bottomY};
    return layout.LayoutPointAtDepth({layout.panelX + fromBottom.x, layout.bottomY + fromBottom.y},
                                     base.z, screenHeight);
}

} // namespace

Point3 PositionInfo::GetRemoveElementPos() {
    return besideTheBottomBar(Layout(), kBaseRemoveMarker, screen().height);
}

Point3 PositionInfo::GetItemRemoveConfirmPosition() {
    return besideTheBottomBar(Layout(), kBaseConfirmMarker, screen().height);
}

Point3 PositionInfo::GetTapHereRowCol(Point3 basePosition) {
    const float e = excessHeight();
    return {basePosition.x + 0.000786517f * e, basePosition.y - 0.000898876f * e, basePosition.z};
}

float PositionInfo::GetCaptureRatio() {
    ScreenSize size = screen();
    if (size.width <= 0 || size.height <= 0) {
        size = {};
    }
    const ScreenLayout layout = Layout();
    if (layout.arrangement == ScreenLayout::Arrangement::Column && layout.excessHeight == 0.0f) {
        const float shape = static_cast<float>(size.height) / static_cast<float>(size.width);
        return shape * 0.54f;
    }
    return 0.54f * static_cast<float>(BaseScreenHeight) * layout.unitPixels /
           static_cast<float>(size.width);
}

float PositionInfo::GetElementAttackGoal() {
    // Halfway between the camera and the board, a little nearer the camera.
    return -5.1f - 0.51f * GetAdjust();
}

Point3 PositionInfo::GetTargetPositionTimeMode(Point3 basePosition) {
    return {basePosition.x, basePosition.y + 1.8f + 0.0096f * excessHeight(), -0.1f};
}

} // namespace zt
