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

int PositionInfo::GetScreenHeight() {
    const ScreenSize size = screen();
    if (size.width <= 0 || size.height <= 0) {
        return BaseScreenHeight;
    }
    const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
    const int height = static_cast<int>(std::floor(static_cast<float>(LayoutWidth) / aspect));
    return height <= BaseScreenHeight ? BaseScreenHeight : height;
}

float PositionInfo::excessHeight() {
    return static_cast<float>(GetScreenHeight() - BaseScreenHeight);
}

float PositionInfo::GetAdjust() {
    return 0.016f * excessHeight();
}

Point3 PositionInfo::GetCameraPosition() {
    return {0.0f, 0.0f, -10.0f - GetAdjust()};
}

float PositionInfo::GetSliderPosition() {
    return 2.2f + 0.15f * GetAdjust();
}

Point2 PositionInfo::GetCanvasScalerReferenceResolution(DeviceType /*deviceType*/) {
    return {static_cast<float>(LayoutWidth), static_cast<float>(GetScreenHeight())};
}

Point3 PositionInfo::GetRemoveElementPos() {
    const float e = excessHeight();
    return {-1.145614f - 0.001734674f * e, -2.419536f - 0.008769258f * e, -5.0f};
}

Point3 PositionInfo::GetItemRemoveConfirmPosition() {
    const float e = excessHeight();
    return {-0.5f - 0.000561798f * e, -2.4f - 0.008769258f * e, -5.0f};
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
    const float shape = static_cast<float>(size.height) / static_cast<float>(size.width);
    return shape * (0.54f - 0.000645161f * excessHeight());
}

float PositionInfo::GetElementAttackGoal() {
    return -5.1f - 0.016129032f * excessHeight();
}

Point3 PositionInfo::GetTargetPositionTimeMode(Point3 basePosition) {
    return {basePosition.x, basePosition.y + 1.8f + 0.0096f * excessHeight(), -0.1f};
}

} // namespace zt
