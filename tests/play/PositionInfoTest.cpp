#include "presentation/PositionInfo.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Absorbs float rounding, yet is far smaller than the stretch terms: the smallest of them at E =
// 125 is about 0.07.
constexpr float kTolerance = 1e-4f;

void expectPoint(Point3 actual, Point3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Every test sets the screen it needs; this puts the base layout back afterwards so the order of
// tests does not matter.
class PositionInfoTest : public ::testing::Test {
protected:
    // 320 x 568 has the same aspect as 640 x 1136, so both give the base height of 568.
    void TearDown() override { PositionInfo::SetScreenSize(320, 568); }
};

TEST_F(PositionInfoTest, CellCentresStepFromTheTopLeftCorner) {
    // Neighbouring centres are 0.9 apart, x growing with the column and y falling with the row.
    // Row 2, column 4 gives x = -2.25 + 3 * 0.9 = 0.45 and y = 1.25 - 0.9 = 0.35.
    expectPoint(PositionInfo::GetPositionRowCol(1, 1), {-2.25f, 1.25f, 0.0f});
    expectPoint(PositionInfo::GetPositionRowCol(6, 6), {2.25f, -3.25f, 0.0f});
    expectPoint(PositionInfo::GetPositionRowCol(2, 4), {0.45f, 0.35f, 0.0f});
    expectPoint(PositionInfo::GetItemLinePositionRowCol(3, 5),
                PositionInfo::GetPositionRowCol(3, 5));
}

// On a miss row and col are 0, which is no cell since both count from 1.
struct HitCase {
    const char* name;
    Point3 point;
    bool hit;
    int row;
    int col;
};

TEST_F(PositionInfoTest, HitTestFindsTheCellWhoseOctagonHoldsThePoint) {
    const Point3 centre34 = PositionInfo::GetPositionRowCol(3, 4);
    // Centres are 0.9 apart but a cell reaches only 0.42 to each side, which leaves a strip that
    // belongs to no cell. The point at x = -1.8 lies 0.45 from both -2.25 and -1.35, so it hits
    // neither.
    const HitCase cases[] = {
        {"top-left centre", {-2.25f, 1.25f, 0.0f}, true, 1, 1},
        {"bottom-right centre", {2.25f, -3.25f, 0.0f}, true, 6, 6},
        {"between columns 1 and 2", {-1.8f, 1.25f, 0.0f}, false, 0, 0},
        {"0.41 right of a centre", {centre34.x + 0.41f, centre34.y, 0.0f}, true, 3, 4},
        {"0.41 below a centre", {centre34.x, centre34.y - 0.41f, 0.0f}, true, 3, 4},
        {"cut corner at (0.4, 0.4)", {centre34.x + 0.4f, centre34.y + 0.4f, 0.0f}, false, 0, 0},
        {"diagonal gap between four cells",
         {centre34.x + 0.45f, centre34.y - 0.45f, 0.0f},
         false,
         0,
         0},
        {"z is ignored", {centre34.x, centre34.y, -7.0f}, true, 3, 4},
        {"above the board", {0.0f, 2.0f, 0.0f}, false, 0, 0},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs start with values no result can have, so the checks prove that a miss writes
        // them too: 0, 0 and the origin.
        int row = -1;
        int col = -1;
        Point3 position{9.0f, 9.0f, 9.0f};
        EXPECT_EQ(PositionInfo::GetNearestPositionRowCol(row, col, position, c.point), c.hit);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
        expectPoint(position, c.hit ? PositionInfo::GetPositionRowCol(c.row, c.col) : Point3{});
    }
}

struct PolygonCase {
    const char* name;
    float x;
    float y;
    bool inside;
};

// The octagon at the origin, where the shifted corners are the constants themselves, so the
// boundary rule of the crossing count shows exactly: the left and bottom sides belong to the
// cell, the right and top sides do not.
TEST_F(PositionInfoTest, OctagonEdgesAndCutCorners) {
    // The diagonal is bracketed from both sides: (0.25, 0.25), with a sum of 0.50, is inside, and
    // (0.27, 0.27), with 0.54, is outside.
    const PolygonCase cases[] = {
        {"centre", 0.0f, 0.0f, true},
        {"just inside the right side", 0.419f, 0.0f, true},
        {"on the right side", 0.42f, 0.0f, false},
        {"on the left side", -0.42f, 0.0f, true},
        {"just outside the left side", -0.421f, 0.0f, false},
        {"on the top side", 0.0f, 0.42f, false},
        {"on the bottom side", 0.0f, -0.42f, true},
        {"right side's upper end", 0.419f, 0.099f, true},
        {"inside the cut corner's diagonal", 0.25f, 0.25f, true},
        {"outside the cut corner's diagonal", 0.27f, 0.27f, false},
        {"square corner that is cut away", 0.41f, 0.41f, false},
        {"lower-left cut corner", -0.3f, -0.3f, false},
        {"beyond the side", 0.5f, 0.0f, false},
    };
    for (const PolygonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument is the point tested, the second the centre of the octagon, here the
        // origin.
        EXPECT_EQ(PositionInfo::isInPolygon({c.x, c.y, 0.0f}, {}), c.inside);
    }
    // The octagon moves with its target point.
    EXPECT_TRUE(PositionInfo::isInPolygon({5.3f, -2.0f, 0.0f}, {5.0f, -2.0f, 3.0f}));
    // The origin is inside the octagon centred on it, but not inside one centred at (5, -2).
    EXPECT_FALSE(PositionInfo::isInPolygon({0.0f, 0.0f, 0.0f}, {5.0f, -2.0f, 0.0f}));
}

struct DeviceCase {
    int width;
    int height;
    PositionInfo::DeviceType type;
};

TEST_F(PositionInfoTest, DeviceTypeFromTheScreenSize) {
    // A large screen is not enough for a type of its own: 1536 x 2048 stays Normal, while 1668 x
    // 2388 does not.
    const DeviceCase cases[] = {
        {1125, 2436, PositionInfo::DeviceType::iPhoneX},
        {1668, 2388, PositionInfo::DeviceType::iPadNew},
        {750, 1334, PositionInfo::DeviceType::Normal},
        {1536, 2048, PositionInfo::DeviceType::Normal},
        {640, 1136, PositionInfo::DeviceType::Normal},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        PositionInfo::SetScreenSize(c.width, c.height);
        EXPECT_EQ(PositionInfo::GetiOSDeviceType(), c.type);
    }
}

struct HeightCase {
    int width;
    int height;
    int layoutHeight;
};

TEST_F(PositionInfoTest, LayoutHeightFollowsTheAspectButNeverDropsBelowTheBase) {
    // The height is 320 * height / width, cut to a whole number and raised to at least 568. For
    // 1125 x 2436 that is 692.9, so 692; for 1536 x 2048 it is 426.7, so 568. A zero width or
    // height also gives 568.
    const HeightCase cases[] = {
        {640, 1136, 568},  // the base layout
        {640, 1387, 693},  // 693.5, truncated
        {1125, 2436, 692}, // a tall phone
        {1536, 2048, 568}, // wider than the base: raised to 568
        {0, 0, 568},       // no screen yet
        {640, 0, 568},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        PositionInfo::SetScreenSize(c.width, c.height);
        EXPECT_EQ(PositionInfo::GetScreenHeight(), c.layoutHeight);
    }
}

// E in the case names is the layout height above the base: 693 - 568 = 125. It starts from the
// truncated 693, not 693.5; the half unit would already move attackGoal by 0.008, beyond the
// tolerance.
struct StretchCase {
    const char* name;
    int width;
    int height;
    float adjust;
    Point3 camera;
    float slider;
    Point3 removeElement;
    Point3 removeConfirm;
    Point3 tapHere; // from the base point (1, 1, 0)
    float captureRatio;
    float attackGoal;
    Point3 timeTarget; // from the base point (1, 1, 0)
};

TEST_F(PositionInfoTest, StretchedPositionsAtTheBaseLayout) {
    const StretchCase cases[] = {
        {"E = 0",
         640,
         1136,
         0.0f,
         {0.0f, 0.0f, -10.0f},
         2.2f,
         {-1.145614f, -2.419536f, -5.0f},
         {-0.5f, -2.4f, -5.0f},
         {1.0f, 1.0f, 0.0f},
         0.54f * 1136.0f / 640.0f,
         -5.1f,
         {1.0f, 2.8f, -0.1f}},
    };
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        PositionInfo::SetScreenSize(c.width, c.height);
        EXPECT_NEAR(PositionInfo::GetAdjust(), c.adjust, kTolerance);
        expectPoint(PositionInfo::GetCameraPosition(), c.camera);
        EXPECT_NEAR(PositionInfo::GetSliderPosition(), c.slider, kTolerance);
        expectPoint(PositionInfo::GetRemoveElementPos(), c.removeElement);
        expectPoint(PositionInfo::GetItemRemoveConfirmPosition(), c.removeConfirm);
        expectPoint(PositionInfo::GetTapHereRowCol({1.0f, 1.0f, 0.0f}), c.tapHere);
        EXPECT_NEAR(PositionInfo::GetCaptureRatio(), c.captureRatio, kTolerance);
        EXPECT_NEAR(PositionInfo::GetElementAttackGoal(), c.attackGoal, kTolerance);
        expectPoint(PositionInfo::GetTargetPositionTimeMode({1.0f, 1.0f, 0.0f}), c.timeTarget);
    }
}

// A tall phone (E = 125) spends its extra height on a larger board first: the camera comes
// nearer than the base layout's 10 units would stand at that height, the rings keep their place
// on the board, and what depends on the camera follows it.
TEST_F(PositionInfoTest, ATallScreenGrowsTheBoardAndKeepsTheRingsOnIt) {
    PositionInfo::SetScreenSize(320, 568);
    const float baseShare = PositionInfo::Layout().boardPixelsPerUnit * 5.4f / 320.0f;
    PositionInfo::SetScreenSize(640, 1387);
    const ScreenLayout tall = PositionInfo::Layout();
    const float share = tall.boardPixelsPerUnit * 5.4f / 640.0f;
    EXPECT_GT(share, baseShare + 0.1f);
    EXPECT_LE(share, 0.96f); // the dots keep a margin at the sides
    EXPECT_NEAR(PositionInfo::GetAdjust(), -tall.camera.z - 10.0f, kTolerance);
    EXPECT_GT(PositionInfo::GetAdjust(), 0.0f);
    EXPECT_NEAR(PositionInfo::GetSliderPosition(), 2.2f, kTolerance);
    const float attack = PositionInfo::GetElementAttackGoal();
    EXPECT_LT(attack, -5.1f);
    EXPECT_GT(attack, tall.camera.z);
    // The capture keeps to the card: 306.7 layout units at the interface's scale.
    EXPECT_NEAR(PositionInfo::GetCaptureRatio() * 640.0f, 306.72f * tall.unitPixels, 0.01f);
    // The item markers stay beside the bottom bar, which moved down with the screen's bottom
    // edge: lower than on the base layout, and still in front of the camera.
    const Point3 remove = PositionInfo::GetRemoveElementPos();
    EXPECT_LT(remove.y, -2.419536f);
    EXPECT_NEAR(remove.z, -5.0f, kTolerance);
}

// Beside the board the camera stands to the right of it, so that the board shows on the left,
// and the windows keep the 320 x 568 column.
TEST_F(PositionInfoTest, ALandscapeScreenPutsTheBoardLeftOfTheCentre) {
    PositionInfo::SetScreenSize(1024, 768);
    const ScreenLayout wide = PositionInfo::Layout();
    EXPECT_EQ(wide.arrangement, ScreenLayout::Arrangement::Side);
    EXPECT_GT(wide.camera.x, 0.0f);
    EXPECT_GT(wide.panelX, 0.0f);
    EXPECT_EQ(PositionInfo::GetScreenHeight(), 568);
    const Point2 play = PositionInfo::GetPlayInterfaceReferenceResolution();
    EXPECT_NEAR(play.x * wide.unitPixels, 1024.0f, 0.01f);
    EXPECT_NEAR(play.y * wide.unitPixels, 768.0f, 0.01f);
    EXPECT_GT(PositionInfo::GetSliderCanvasPosition().x, 2.7f);
}

TEST_F(PositionInfoTest, ReferenceResolutionIgnoresTheDeviceType) {
    PositionInfo::SetScreenSize(640, 1387);
    for (auto type : {PositionInfo::DeviceType::Normal, PositionInfo::DeviceType::iPhoneX,
                      PositionInfo::DeviceType::iPadNew}) {
        const Point2 resolution = PositionInfo::GetCanvasScalerReferenceResolution(type);
        // Compared exactly, since whole numbers of this size have exact float values.
        EXPECT_EQ(resolution.x, 320.0f);
        EXPECT_EQ(resolution.y, 693.0f);
    }
}

TEST_F(PositionInfoTest, GoalSlidersStandOneHundredUnitsApart) {
    // Index 0 stands rightmost and each further index lies 100 to the left: 150 - 3 * 100 = -150
    // for index 3, so indices 0 to 3 are centred on x = 0.
    expectPoint(PositionInfo::PositionCircleSlider(0), {150.0f, 4.0f, 0.0f});
    expectPoint(PositionInfo::PositionCircleSlider(3), {-150.0f, 4.0f, 0.0f});
}

} // namespace
} // namespace zt
