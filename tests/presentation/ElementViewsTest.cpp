#include "presentation/ElementViews.h"

#include "engine/render/DrawClip.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/ColorTable.h"
#include "presentation/ElementController.h"
#include "presentation/IElementViewHost.h"
#include "presentation/SceneParts.h"
#include "presentation/Stage.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zt {
namespace {

using test::Stage;

// Supplies the rotation angle from a plain field, so a test can set it and compare the resulting
// rotations exactly.
class FixedAngle : public IElementViewHost {
public:
    float RotationSpeed() override { return angle; }
    float angle = 30.0f;
};

// Row and col count from 1 while the matrix is indexed from 0, so cell(3, 4, ...) is found again
// at matrix[2][3].
ElementData cell(int row, int col, int type, int points) {
    ElementData e;
    e.Row = row;
    e.Col = col;
    e.ElementType = type;
    e.Points = points;
    return e;
}

// Takes the expected place from PositionInfo, whose screen size the Stage constructor sets, so a
// Stage must exist before this is called.
engine::Vec3 centre(int row, int col) {
    const Point3 p = PositionInfo::GetPositionRowCol(row, col);
    return {p.x, p.y, p.z};
}

class ElementViews : public ::testing::Test {
protected:
    ElementViews() {
        colors = &stage.world.CreateObject("ColorManager").AddComponent<ColorTable>();
        source.world = &stage.world;
        source.elementTemplate = "Themes/0/Element";
        source.themeId = 0;
        source.player = &host;
    }

    // Passing false keeps the colour-blind sign off. With a missing template the reference is
    // empty and is still passed on to the colouring, which has to cope with null parts.
    ElementObjectReference view(const ElementData& e, ElementCreateType type) {
        auto ref = GetElementObjectReference(pool, source, e, type, matrix);
        SetColorElementObject(*colors, e, ref, false);
        return ref;
    }

    void fillBoard() {
        for (int r = 1; r <= RowMax; ++r) {
            for (int c = 1; c <= ColMax; ++c) {
                // Types stay within 1 to 4: cell (3, 4) gets 1 + 7 % 4 = 4 and 12 points.
                view(cell(r, c, 1 + (r + c) % 4, r * c), ElementCreateType::New);
            }
        }
    }

    // Declared first, so the world exists before the constructor body uses it and is destroyed
    // after the pool.
    Stage stage;
    ColorTable* colors = nullptr;
    FixedAngle host;
    ElementViewSource source;
    ElementObjectsPool pool;
    MatrixData::ElementMatrix matrix{};
};

TEST_F(ElementViews, FirstBoardMakesOneViewPerCellAndLinksEachCell) {
    fillBoard();
    ASSERT_EQ(pool.ListElementObject().size(), 36u);
    std::vector<int> ids;
    for (const auto& row : matrix) {
        for (const auto& e : row) {
            ids.push_back(e.InstanceId);
        }
    }
    // Sorting leaves open which cell received which id; the loop then shows that the ids run from
    // 1 to 36 without gaps or duplicates.
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(ids[static_cast<std::size_t>(i)], i + 1);
    }
    ElementObjectReference found;
    // The id stored in the matrix is the way back from a cell to its view.
    ASSERT_TRUE(pool.FindUsedElementObjectReference(found, matrix[2][3].InstanceId));
    EXPECT_EQ(found.ObjectRef->WorldPosition(), centre(3, 4));
    EXPECT_EQ(found.ControllerRef->Element.Row, 3);
    EXPECT_EQ(found.ControllerRef->Element.Col, 4);
}

TEST_F(ElementViews, AfterATurnNewPiecesReuseTheFreedViewsInCreationOrder) {
    // Freed deliberately out of order: the last cell, then one near the start, then one in the
    // middle.
    fillBoard();
    // A path removes three pieces: their views go back to the pool.
    const int freed[] = {matrix[5][5].InstanceId, matrix[0][1].InstanceId, matrix[3][2].InstanceId};
    for (int id : freed) {
        pool.DestroyElementObject(id);
    }
    ElementObjectReference gone;
    EXPECT_FALSE(pool.FindUsedElementObjectReference(gone, freed[0]));

    std::vector<int> handedOut;
    for (int c = 1; c <= 3; ++c) {
        handedOut.push_back(view(cell(1, c, 2, 5), ElementCreateType::Reuse).InstanceId);
    }
    EXPECT_EQ(pool.ListElementObject().size(), 36u)
        << "no new view objects once the pool holds enough";
    // Free views are handed out by ascending id, whatever the order in which they were released,
    // so the expected list is sorted.
    std::vector<int> expected(std::begin(freed), std::end(freed));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(handedOut, expected);

    // A fourth piece finds no free view and makes one.
    EXPECT_EQ(view(cell(1, 4, 2, 5), ElementCreateType::Reuse).InstanceId, 37);
}

TEST_F(ElementViews, NumberColourAndShapeFollowTheCell) {
    const auto dot = view(cell(1, 1, 3, 1250), ElementCreateType::New);
    EXPECT_EQ(LabelText(dot.NumberRef), "1250");
    EXPECT_FLOAT_EQ(LabelFontSize(dot.NumberRef), 11.0f);
    EXPECT_TRUE(dot.DotRef->ActiveSelf());
    EXPECT_FALSE(dot.CubeRef->ActiveSelf());
    EXPECT_FALSE(dot.SignRef->ActiveSelf());

    const auto cube = view(cell(1, 2, 8, 99), ElementCreateType::New);
    EXPECT_FLOAT_EQ(LabelFontSize(cube.NumberRef), 13.0f);
    EXPECT_FALSE(cube.DotRef->ActiveSelf());
    EXPECT_TRUE(cube.CubeRef->ActiveSelf());
    EXPECT_EQ(cube.CubeRef->GetComponent<engine::MeshRenderer>()->material,
              colors->GetElementNormal(ColorInfo::ColorType::Green));

    // Colouring the same view again with true is enough to switch its sign on; no new view is
    // needed.
    SetColorElementObject(*colors, cell(1, 2, 8, 99), cube, true);
    EXPECT_TRUE(cube.SignRef->ActiveSelf());
}

TEST_F(ElementViews, SelectionLooks) {
    const auto ref = view(cell(2, 2, 2, 12), ElementCreateType::New);
    const auto* dot = ref.DotRef->GetComponent<engine::MeshRenderer>();
    const struct {
        MatrixData::ElementSelected select;
        float selectedScale;
        float scale;
        const char* number;
        bool selectedMaterial;
    } cases[] = {
        {MatrixData::ElementSelected::Checked, 1.0f, 1.0f, "12", true},
        {MatrixData::ElementSelected::Checked, 1.5f, 1.5f, "12", true},
        {MatrixData::ElementSelected::Combo, 1.5f, 1.3f, "120", true},
        {MatrixData::ElementSelected::None, 1.5f, 1.0f, "12", false},
    };
    // The cases run in sequence on one view, so each has to replace the look left by the one
    // before. None comes last and must bring scale 1.3 and number 120 back to 1 and 12.
    for (const auto& c : cases) {
        SetMaterialToElementObject(*colors, c.select, ref, 2, 12, c.selectedScale);
        EXPECT_FLOAT_EQ(ref.ObjectRef->LocalScale().x, c.scale) << c.number;
        EXPECT_EQ(LabelText(ref.NumberRef), c.number);
        EXPECT_EQ(dot->material, c.selectedMaterial
                                     ? colors->GetElementSelected(ColorInfo::ColorType::Blue)
                                     : colors->GetElementNormal(ColorInfo::ColorType::Blue));
    }
}

TEST_F(ElementViews, ColourBlindSwitchReachesFreeViewsToo) {
    fillBoard();
    pool.DestroyElementObject(matrix[0][0].InstanceId);
    pool.ChangeColorBlindSign(true);
    // The list holds used and free views alike, so the loop also covers the one just released.
    for (const auto& entry : pool.ListElementObject()) {
        EXPECT_TRUE(entry.ElementObjectRef.SignRef->ActiveSelf());
    }
    pool.ChangeColorBlindSign(false);
    for (const auto& entry : pool.ListElementObject()) {
        EXPECT_FALSE(entry.ElementObjectRef.SignRef->ActiveSelf());
    }
}

TEST_F(ElementViews, AFallingPieceCoversTwoUnitsInAboutATenthAndAHalfAndSnapsOntoItsCell) {
    // Matches the 0.01 s step handed to StepFrame below, in place of the stage's usual 25 frames a
    // second.
    stage.world.SetTargetFrameRate(100);
    const auto ref = view(cell(3, 2, 1, 4), ElementCreateType::Reuse);
    const engine::Vec3 goal = centre(3, 2);
    // A Reuse piece starts two units above its cell and falls in, whereas a New one is placed
    // directly on its centre.
    EXPECT_FLOAT_EQ(ref.ObjectRef->WorldPosition().y, goal.y + 2.0f);
    int frames = 0;
    // The limit of 100 frames ends the loop even if the piece never lands.
    while (ref.ControllerRef->ShouldMove() && frames < 100) {
        stage.world.StepFrame({}, 0.01f, {320, 568});
        ++frames;
        if (ref.ControllerRef->ShouldMove()) {
            EXPECT_GT(ref.ObjectRef->WorldPosition().y, goal.y);
        }
    }
    // 35 t^2 + 10 t = 2 gives t = 0.136 s; Euler steps of 0.01 s reach it on the 14th.
    EXPECT_NEAR(frames * 0.01f, 0.14f, 0.011f);
    // Exact equality holds only because the last step snaps to the cell; a plain Euler step would
    // end slightly below it.
    EXPECT_EQ(ref.ObjectRef->WorldPosition(), goal);
}

TEST_F(ElementViews, MoveToRowOnlyMovesDownwards) {
    const auto ref = view(cell(4, 1, 1, 4), ElementCreateType::New);
    // MoveToRow takes a row counted from 0, while Element.Row counts from 1.
    ref.ControllerRef->MoveToRow(2, 0); // row 3 is above row 4: stays
    EXPECT_FALSE(ref.ControllerRef->ShouldMove());
    EXPECT_EQ(ref.ControllerRef->Element.Row, 4);
    ref.ControllerRef->MoveToRow(5, 0); // row 6: falls
    EXPECT_TRUE(ref.ControllerRef->ShouldMove());
    // The cell's row changes as soon as the fall starts, not when the piece lands.
    EXPECT_EQ(ref.ControllerRef->Element.Row, 6);
    stage.Seconds(1.0f);
    EXPECT_EQ(ref.ObjectRef->WorldPosition(), centre(6, 1));
}

TEST_F(ElementViews, CollapseSlidesToTheTargetThenParksAboveTheBoard) {
    const auto ref = view(cell(5, 5, 1, 4), ElementCreateType::New);
    stage.Frame(); // the view's first run
    const engine::Vec3 src = centre(5, 5);
    const engine::Vec3 dst = centre(1, 1);
    // The second round starts from a view that is already parked, which shows that SetDestroyFlag
    // restarts the slide and its life time from zero.
    for (int round = 0; round < 2; ++round) {
        ref.ObjectRef->SetWorldPosition(src);
        ref.ControllerRef->SetDestroyFlag(src, dst);
        stage.Frame(); // t = 8 x 0.04 = 0.32 of the way
        const engine::Vec3 p = ref.ObjectRef->WorldPosition();
        EXPECT_NEAR(p.x, src.x + (dst.x - src.x) * 0.32f, 1e-4) << "round " << round;
        // Four frames make 0.16 s, and 8 x 0.16 = 1.28 is past the full way, so the slide must
        // stop at the target instead of running beyond it.
        stage.Frames(3); // 0.16 s: the slide has arrived
        EXPECT_EQ(ref.ObjectRef->WorldPosition(), dst);
        stage.Frames(2); // 0.24 s: past the 0.2 s life time
        EXPECT_EQ(ref.ObjectRef->WorldPosition(), (engine::Vec3{0, 10, 0}));
    }
}

TEST_F(ElementViews, ReuseDuringACollapseEndsTheCollapse) {
    const auto ref = view(cell(5, 5, 1, 4), ElementCreateType::New);
    stage.Frame();
    ref.ControllerRef->SetDestroyFlag(centre(5, 5), centre(1, 1));
    // Released while the slide is still running, so the next Reuse request receives a view with a
    // collapse in progress. If the flag survived, the new piece would be carried off and parked
    // above the board.
    pool.DestroyElementObject(ref.InstanceId);
    const auto again = view(cell(1, 3, 2, 7), ElementCreateType::Reuse);
    ASSERT_EQ(again.InstanceId, ref.InstanceId);
    EXPECT_FALSE(again.ControllerRef->ShouldDelete());
    // Long enough both for the fall into the new cell and for the old collapse to have parked the
    // view, had it gone on.
    stage.Seconds(1.0f);
    EXPECT_EQ(again.ObjectRef->WorldPosition(), centre(1, 3));
}

TEST_F(ElementViews, CubesSpinWithTheSharedAngleAndSnapshotCubesStandStill) {
    const auto cube = view(cell(2, 2, 5, 40), ElementCreateType::New);
    const auto still = view(cell(2, 3, 6, 40), ElementCreateType::Snapshot);
    host.angle = 30.0f;
    stage.Frame();
    EXPECT_EQ(cube.CubeRef->LocalEulerAngles(), (engine::Vec3{22.5f, 30.0f, 202.5f}));
    // The dot part turns at twice the host's angle: 60 for 30.
    EXPECT_EQ(cube.DotRef->LocalEulerAngles(), (engine::Vec3{22.5f, 60.0f, 202.5f}));
    EXPECT_EQ(still.CubeRef->LocalEulerAngles(), (engine::Vec3{22.5f, 240.0f, 202.5f}));

    source.themeId = 2; // Black: dots stand still
    const auto blackDot = view(cell(3, 3, 1, 4), ElementCreateType::New);
    const engine::Vec3 before = blackDot.DotRef->LocalEulerAngles();
    // The angle jumps from 30 to 90, so a dot that still followed it would visibly differ from
    // before.
    host.angle = 90.0f;
    stage.Frame();
    EXPECT_EQ(blackDot.DotRef->LocalEulerAngles(), before);
}

TEST_F(ElementViews, AMissingTemplateGivesAnEmptyReference) {
    source.elementTemplate = "Themes/9/Element";
    const auto ref = view(cell(1, 1, 1, 1), ElementCreateType::New);
    EXPECT_EQ(ref.ObjectRef, nullptr);
    // Ids of real views start at 1, so 0 marks a reference without a view. The failed attempt must
    // not leave an entry in the pool either.
    EXPECT_EQ(ref.InstanceId, 0);
    EXPECT_TRUE(pool.ListElementObject().empty());
}

// A falling piece is cut at the board's top edge so that it enters from behind it; once it lands
// nothing cuts it, so a selected piece in the top row may grow past that edge.
TEST_F(ElementViews, OnlyAFallingPieceIsCutAtTheBoardsTopEdge) {
    const ElementObjectReference ref = view(cell(1, 1, 1, 1), ElementCreateType::New);
    ASSERT_NE(ref.ControllerRef, nullptr);
    const engine::DrawClip* clip = ref.ObjectRef->GetComponent<engine::DrawClip>();
    ASSERT_NE(clip, nullptr);
    ref.ControllerRef->StartMoveToRow(2, 0);
    stage.Frame();
    EXPECT_TRUE(clip->Enabled()) << "a falling piece is cut";
    ASSERT_GT(stage.FramesUntil([&] { return !ref.ControllerRef->ShouldMove(); }), 0)
        << "the piece never landed";
    EXPECT_FALSE(clip->Enabled()) << "a piece at rest is cut";
}

} // namespace
} // namespace zt
