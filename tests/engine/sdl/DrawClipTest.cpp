#include "engine/render/DrawClip.h"

#include "DrawingFixture.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace zt::engine::sdl::test {
namespace {

using nlohmann::ordered_json;

// A red square of two world units at the origin (its top half above y = 0), a child of the
// object that may carry the clip; a green one beside it, outside the clipped tree.
ordered_json squares() {
    auto square = [](const char* name, double x, ordered_json colour) {
        return ordered_json{{"name", name},
                            {"position", {x, 0, 0}},
                            {"components",
                             {{{"type", "SpriteRenderer"},
                               {"sprite", "Square"},
                               {"size", {2, 2}},
                               {"color", colour}}}}};
    };
    return {
        {"name", "Scene"},
        {"children", ordered_json::array(
                         {CameraObject(),
                          {{"name", "Clipped"},
                           {"children", ordered_json::array({square("Red", -1.5, {1, 0, 0, 1})})}},
                          square("Green", 1.5, {0, 1, 0, 1})})}};
}

class DrawClipping : public DrawingFixture {
protected:
    // The output row of world height y on the board's plane.
    int rowOf(float y) const {
        const Vec3 at = Camera::Main(*world_)->ViewFor(screen_).WorldToScreen({0, y, 0});
        return static_cast<int>(std::lround(at.y));
    }
    // How many pixels of one column are mostly red or mostly green, above and below a row.
    struct Counts {
        int above = 0;
        int below = 0;
    };
    static Counts count(const PixelImage& frame, int column, int row, bool red) {
        Counts c;
        for (int y = 0; y < frame.height; ++y) {
            const Pixel p = frame.At(column, y);
            const bool hit = red ? (p.r > 200 && p.g < 60) : (p.g > 200 && p.r < 60);
            if (hit) {
                (y < row ? c.above : c.below) += 1;
            }
        }
        return c;
    }
    int columnOf(float x) const {
        const Vec3 at = Camera::Main(*world_)->ViewFor(screen_).WorldToScreen({x, 0, 0});
        return static_cast<int>(std::lround(at.x));
    }
};

TEST_F(DrawClipping, AClipHidesItsTreeBeyondTheEdgeAndLeavesTheRestAlone) {
    WriteTemplate("Test/Squares", squares());
    SceneObject* scene = world_->Instantiate("Test/Squares");
    ASSERT_NE(scene, nullptr);
    SceneObject* clipped = scene->FindChild("Clipped");
    auto& clip = clipped->AddComponent<DrawClip>();
    clip.max = {100.0f, 0.0f}; // nothing above y = 0
    const int edge = rowOf(0.0f);
    const int red = columnOf(-1.5f);
    const int green = columnOf(1.5f);

    RunFrames(1);
    PixelImage frame = drawer_->LastFrame();
    const Counts cut = count(frame, red, edge, true);
    EXPECT_EQ(cut.above, 0) << "the clipped child drew above the edge";
    EXPECT_GT(cut.below, 50);
    // Drawn after the clipped tree, the unclipped square shows whole.
    const Counts whole = count(frame, green, edge, false);
    EXPECT_GT(whole.above, 50);
    EXPECT_NEAR(whole.above, whole.below, 2);

    // A disabled clip clips nothing.
    clip.SetEnabled(false);
    RunFrames(1);
    frame = drawer_->LastFrame();
    const Counts free = count(frame, red, edge, true);
    EXPECT_NEAR(free.above, free.below, 2);
    EXPECT_GT(free.above, 50);
}

TEST_F(DrawClipping, TheRectangleLandsOnThePixelsItsCornersProjectTo) {
    WriteTemplate("Test/Squares", squares());
    SceneObject* scene = world_->Instantiate("Test/Squares");
    ASSERT_NE(scene, nullptr);
    auto& clip = scene->FindChild("Clipped")->AddComponent<DrawClip>();
    clip.min = {-1.0f, -0.5f};
    clip.max = {1.0f, 0.5f};
    const Perspective view = Camera::Main(*world_)->ViewFor(screen_);
    const std::optional<PixelRect> rect = clip.PixelsIn(view, screen_.width, screen_.height);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->x, columnOf(-1.0f));
    EXPECT_EQ(rect->y, rowOf(0.5f));
    EXPECT_EQ(rect->x + rect->width, columnOf(1.0f));
    EXPECT_EQ(rect->y + rect->height, rowOf(-0.5f));
    // A rectangle reaching far past the screen stops at its edges.
    clip.min = {-1e6f, -1e6f};
    clip.max = {1e6f, 0.0f};
    const std::optional<PixelRect> wide = clip.PixelsIn(view, screen_.width, screen_.height);
    ASSERT_TRUE(wide);
    EXPECT_EQ(*wide, (PixelRect{0, rowOf(0.0f), screen_.width, screen_.height - rowOf(0.0f)}));
}

} // namespace
} // namespace zt::engine::sdl::test
