#include "DrawingFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Label.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace zt::engine::sdl::test {
namespace {

using nlohmann::ordered_json;

// Rows and columns count from 1, with row 1 at the top. Centres lie 0.9 apart, so columns run from
// x = -2.25 to 2.25 and rows from y = 1.25 down to -3.25; row 2, column 3 is at (-0.45, 0.35).
Vec3 cellCenter(int row, int col) {
    return {-2.25f + 0.9f * static_cast<float>(col - 1), 1.25f - 0.9f * static_cast<float>(row - 1),
            0.0f};
}

// Every cell its own colour, so a circle drawn in the wrong cell cannot pass for the right one.
Color cellColor(int row, int col) {
    // Red encodes the column and green the row, from 0.1 to 0.85 in steps of 0.15. One step is
    // about 38 byte values, far more than the tolerance of 1 in the pixel comparison.
    return {0.1f + 0.15f * static_cast<float>(col - 1), 0.1f + 0.15f * static_cast<float>(row - 1),
            0.8f, 1.0f};
}

// Expects v between 0 and 1, as the cast does not clamp; 0.8 gives 204.
std::uint8_t byteOf(float v) {
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

ordered_json boardTemplate() {
    ordered_json cells = ordered_json::array();
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 6; ++col) {
            const Vec3 at = cellCenter(row, col);
            const Color c = cellColor(row, col);
            // Row and column are single digits, so names from Cell11 to Cell66 are unique. The
            // size of 0.8 is a diameter, which leaves 0.1 between neighbours.
            cells.push_back({{"name", "Cell" + std::to_string(row) + std::to_string(col)},
                             {"position", {at.x, at.y, at.z}},
                             {"components",
                              {{{"type", "MeshRenderer"},
                                {"mesh", "Dot"},
                                {"size", 0.8},
                                {"color", {c.r, c.g, c.b, 1}}}}}});
        }
    }
    return {{"name", "Board"},
            {"children",
             ordered_json::array({CameraObject(), {{"name", "Cells"}, {"children", cells}}})}};
}

class BoardDrawing : public DrawingFixture {};

TEST_F(BoardDrawing, EveryCircleShowsItsColourAtItsCellAndMapsBackToItsCell) {
    WriteTemplate("Test/Board", boardTemplate());
    ASSERT_NE(world_->Instantiate("Test/Board"), nullptr);
    RunFrames(2);
    const PixelImage frame = drawer_->LastFrame();
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 1136);
    const Camera* camera = Camera::Main(*world_);
    ASSERT_NE(camera, nullptr);
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 6; ++col) {
            SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(col));
            // The result holds pixels in x and y and the distance from the camera in z: 10, from z
            // = -10 to the board at 0. ScreenToWorldPoint below needs that depth, because a pixel
            // alone names a whole ray.
            const Vec3 screen = camera->WorldToScreenPoint(cellCenter(row, col));
            EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
            const Pixel p = frame.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
            const Color want = cellColor(row, col);
            EXPECT_NEAR(p.r, byteOf(want.r), 1);
            EXPECT_NEAR(p.g, byteOf(want.g), 1);
            EXPECT_NEAR(p.b, byteOf(want.b), 1);
            const Vec3 back = camera->ScreenToWorldPoint(screen);
            EXPECT_NEAR(back.x, cellCenter(row, col).x, 1e-4f);
            EXPECT_NEAR(back.y, cellCenter(row, col).y, 1e-4f);
            EXPECT_NEAR(back.z, 0.0f, 1e-4f);
        }
    }
    // Between two neighbours lies the background: the circles are separate.
    const Vec3 gap = camera->WorldToScreenPoint({-1.8f, 1.25f, 0});
    // The gap between the first two columns runs from x = -1.85 to -1.75, roughly ten pixels, so
    // the sample in its middle is clear of both circles and shows the camera's black background.
    EXPECT_EQ(frame.At(static_cast<int>(gap.x), static_cast<int>(gap.y)), (Pixel{0, 0, 0, 255}));
}

TEST_F(BoardDrawing, SixtyDegreeViewSpansTheBoardAcrossTheWidth) {
    WriteTemplate("Test/Board", boardTemplate());
    world_->Instantiate("Test/Board");
    RunFrames(1);
    const Camera* camera = Camera::Main(*world_);
    // 0.5 × 1136 / tan(30°) pixels per unit at distance 1; the board's outer edges (±2.65 at
    // z = 0, ten units away) fall inside the 640-pixel width with a margin on each side.
    EXPECT_NEAR(camera->View().FocalPixels(), 568.0f / std::tan(3.14159265f / 6.0f), 0.05f);
    // On the board's plane a unit is about 98.4 pixels, so 2.65 units (the outer centre at 2.25
    // plus the radius 0.4) are about 261 pixels and the edges fall near x = 59 and 581. Their sum
    // of 640 shows that the view is centred.
    const Vec3 left = camera->WorldToScreenPoint({-2.65f, 0, 0});
    const Vec3 right = camera->WorldToScreenPoint({2.65f, 0, 0});
    EXPECT_GT(left.x, 10.0f);
    EXPECT_LT(right.x, 630.0f);
    EXPECT_NEAR(left.x + right.x, 640.0f, 1e-3f);
}

TEST_F(BoardDrawing, NearerDrawablesCoverFartherOnesWhateverTheTreeOrder) {
    // The near drawable is 9 units from the camera and comes first in the tree; the larger far one
    // is 11 units away and comes second. Painting in tree order would leave the centre pixel
    // green, so red there shows that depth decides.
    const ordered_json near = {
        {"name", "Near"},
        {"position", {0, 0, -1}},
        {"components", {{{"type", "MeshRenderer"}, {"size", 1}, {"color", {1, 0, 0, 1}}}}}};
    const ordered_json far = {
        {"name", "Far"},
        {"position", {0, 0, 1}},
        {"components", {{{"type", "MeshRenderer"}, {"size", 3}, {"color", {0, 1, 0, 1}}}}}};
    WriteTemplate("Test/Depth", {{"children", ordered_json::array({CameraObject(), near, far})}});
    world_->Instantiate("Test/Depth");
    RunFrames(1);
    const PixelImage frame = drawer_->LastFrame();
    EXPECT_EQ(frame.At(320, 568), (Pixel{255, 0, 0, 255}));
}

TEST_F(BoardDrawing, PersistentObjectsAreDrawnLikeTheScenesOwn) {
    WriteTemplate(
        "Test/Lamp",
        {{"children",
          ordered_json::array(
              {CameraObject(),
               {{"name", "Lamp"},
                {"components", {{{"type", "MeshRenderer"}, {"color", {1, 1, 0, 1}}}}}}})}});
    SceneObject* root = world_->Instantiate("Test/Lamp");
    ASSERT_NE(root, nullptr);
    // The root holds the camera as well as the lamp, so the whole scene becomes persistent. The
    // lamp has no position of its own and so projects to the image centre, (320, 568).
    world_->DontDestroyOnLoad(*root);
    RunFrames(1);
    EXPECT_EQ(drawer_->LastFrame().At(320, 568), (Pixel{255, 255, 0, 255}));
}

// Labels on an overlay canvas, in the two scripts that need their own fonts and shaping.
class LabelDrawing : public DrawingFixture {};

TEST_F(LabelDrawing, JapaneseAndArabicLabelsRenderInsideTheirRectangles) {
    auto label = [](const char* name, double y, const char* text, const char* font) {
        return ordered_json{{"name", name},
                            {"position", {0, y, 0}},
                            {"components",
                             {{{"type", "Label"},
                               {"text", text},
                               {"font", font},
                               {"fontSize", 28},
                               {"size", {280, 60}}}}}};
    };
    // The rectangles are 60 high with centres 300 apart, so they cannot overlap and the ink of
    // each label is counted on its own.
    const ordered_json canvas = {
        {"name", "UICanvas"},
        {"components", {{{"type", "Canvas"}, {"referenceResolution", {320, 568}}}}},
        {"children",
         {label("Japanese", 150, "ゲームオーバー", "Fonts/NotoSansCJKjp-Regular SDF"),
          label("Arabic", -150, "انتهت اللعبة", "Fonts/NotoNaskhArabicUI-Regular SDF")}}};
    WriteTemplate("Test/Labels", {{"children", ordered_json::array({CameraObject(), canvas})}});
    SceneObject* root = world_->Instantiate("Test/Labels");
    ASSERT_NE(root, nullptr);
    RunFrames(1);
    const PixelImage frame = drawer_->LastFrame();
    const Canvas* ui = root->FindChild("UICanvas")->GetComponent<Canvas>();
    // The space is made for the frame's own size, so the blocks it yields are in pixels of the
    // image scanned below: a 280 × 60 label covers 560 × 120 of them.
    const CanvasSpace space = ui->SpaceFor({640, 1136});

    std::vector<PixelRect> boxes;
    for (const char* name : {"UICanvas/Japanese", "UICanvas/Arabic"}) {
        SCOPED_TRACE(name);
        const Label* l = root->FindChild(name)->GetComponent<Label>();
        const TextBlock block = l->BlockIn(space);
        EXPECT_EQ(block.pixelSize, 56.0f); // the 320 × 568 layout doubled
        const PixelRect box{static_cast<int>(block.center.x - block.boxSize.x / 2),
                            static_cast<int>(block.center.y - block.boxSize.y / 2),
                            static_cast<int>(block.boxSize.x), static_cast<int>(block.boxSize.y)};
        // Text is bright on black, so the red channel alone tells ink from background, and the
        // threshold leaves out dim glyph edges. A blank box would count 0.
        int ink = 0;
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + box.width; ++x) {
                ink += frame.At(x, y).r > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 500);
        boxes.push_back(box);
    }
    int stray = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            bool inBox = false;
            for (const PixelRect& b : boxes) {
                inBox = inBox || (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height);
            }
            // Here the slightest red counts, unlike in the ink count above, so even a faint glyph
            // edge outside both boxes fails the test.
            stray += (!inBox && frame.At(x, y).r > 0) ? 1 : 0;
        }
    }
    EXPECT_EQ(stray, 0);
}

TEST_F(LabelDrawing, ALabelDrawsWithTheFontItHoldsAtThatFrame) {
    const ordered_json canvas = {
        {"name", "UICanvas"},
        {"components", {{{"type", "Canvas"}}}},
        {"children",
         {{{"name", "Text"}, {"components", {{{"type", "Label"}, {"text", "Ranking 2048"}}}}}}}};
    WriteTemplate("Test/Swap", {{"children", ordered_json::array({CameraObject(), canvas})}});
    SceneObject* root = world_->Instantiate("Test/Swap");
    Label* label = root->FindChild("UICanvas/Text")->GetComponent<Label>();
    auto inkCount = [&] {
        RunFrames(1);
        const PixelImage frame = drawer_->LastFrame();
        int ink = 0;
        for (const Pixel& p : frame.pixels) {
            ink += p.r > 128 ? 1 : 0;
        }
        return ink;
    };
    // Both fonts have Latin letters and digits, in shapes and weights of their own: swapping
    // the font changes what is drawn.
    label->SetFont(*LoadFont("Fonts/NotoSansCJKjp-Regular SDF"));
    const int withCjk = inkCount();
    label->SetFont(*LoadFont("Fonts/Exo2-Medium SDF"));
    const int withLatin = inkCount();
    EXPECT_GT(withCjk, 50);
    EXPECT_NE(withCjk, withLatin);
}

} // namespace
} // namespace zt::engine::sdl::test
