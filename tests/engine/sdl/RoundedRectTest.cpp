// Rounded rectangles keep one corner radius at every size and pixel density, and a straight
// fill shrinks the rounded shape instead of cutting it.

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "engine/render/NineSlice.h"
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>
#include <memory>

namespace zt::engine::sdl {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr int kWidth = 1000;
constexpr int kHeight = 200;

class RoundedRect : public ::testing::Test {
protected:
    // The frame with one white rounded rectangle of `size` layout units drawn at `scale` pixels
    // per unit, its bottom left corner at pixel (20, 180) whatever the scale.
    PixelImage draw(Vec2 size, float scale, float fill = 1.0f) {
        auto renderer = SdlRenderer::Offscreen(kWidth, kHeight);
        renderer->BeginFrame();
        renderer->Clear(kBlack);
        SceneObject& object = world.CreateObject("Rect");
        object.SetLocalPosition({-480.0f / scale, -80.0f / scale, 0.0f});
        auto& image = object.AddComponent<Image>();
        image.sprite = "RoundedRect";
        image.size = size;
        image.pivot = {0.0f, 0.0f};
        image.fillMethod = Image::FillMethod::Horizontal;
        image.fillAmount = fill;
        const CanvasSpace space({0, 0, 0}, scale, kWidth, kHeight);
        image.Draw(*renderer, space);
        return renderer->ReadPixels({0, 0, kWidth, kHeight});
    }
    // The output pixel of the rectangle's top left corner.
    static int left(float) { return 20; }
    static int top(Vec2 size, float scale) { return static_cast<int>(180 - size.y * scale); }

    World world;
};

TEST_F(RoundedRect, TheCornerIsTheSameAtEveryWidth) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        const Vec2 narrow{40, 30};
        const Vec2 wide{400, 30};
        const PixelImage a = draw(narrow, scale);
        const PixelImage b = draw(wide, scale);
        const int corner = static_cast<int>(Image::DefaultCornerRadius * scale);
        int empty = 0;
        for (int y = 0; y < corner; ++y) {
            for (int x = 0; x < corner; ++x) {
                const Pixel pa = a.At(left(scale) + x, top(narrow, scale) + y);
                const Pixel pb = b.At(left(scale) + x, top(wide, scale) + y);
                EXPECT_EQ(pa.a == pb.a && pa.r == pb.r, true) << x << "," << y;
                empty += pa.r < 128 ? 1 : 0;
            }
        }
        // Outside a quarter circle of the radius: about (1 - pi / 4) of the corner's square.
        const float share = static_cast<float>(empty) / static_cast<float>(corner * corner);
        EXPECT_NEAR(share, 0.25f, 0.08f);
        // The straight edge between the corners is solid right up to the rectangle's side.
        EXPECT_GT(b.At(left(scale) + 200 * static_cast<int>(scale), top(wide, scale) + 1).r, 200);
    }
}

TEST_F(RoundedRect, AHalfFillIsARoundedBarOfHalfTheWidth) {
    const Vec2 size{400, 30};
    const PixelImage image = draw(size, 1.0f, 0.5f);
    const int y = top(size, 1.0f) + 15;
    EXPECT_GT(image.At(left(1.0f) + 195, y).r, 200);
    EXPECT_LT(image.At(left(1.0f) + 205, y).r, 30);
    // The bar's right end is rounded: its top right corner stays empty.
    EXPECT_LT(image.At(left(1.0f) + 199, top(size, 1.0f)).r, 60);
}

TEST(NineSlice, CornersShrinkAlikeWhenThePartIsTooSmall) {
    struct Case {
        const char* what;
        Vec2 from;
        Vec2 to;
        Vec2 corner;
        std::size_t triangles;
        float cornerWidth; // x of the second grid line, from `from`
    };
    const Case cases[] = {
        {"room for all nine", {0, 0}, {1, 1}, {0.1f, 0.2f}, 18, 0.1f},
        {"corners meet across: no middle column", {0, 0}, {0.2f, 1}, {0.1f, 0.1f}, 12, 0.1f},
        {"too narrow: both ways shrink", {0, 0}, {0.1f, 1}, {0.1f, 0.1f}, 12, 0.05f},
        {"nothing shown", {0.3f, 0}, {0.3f, 1}, {0.1f, 0.1f}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SlicePoint> points = NineSlice(c.from, c.to, c.corner);
        ASSERT_EQ(points.size(), c.triangles * 3);
        if (points.empty()) {
            continue;
        }
        EXPECT_FLOAT_EQ(points[1].at.x - c.from.x, c.cornerWidth);
        for (const SlicePoint& p : points) {
            EXPECT_GE(p.at.x, c.from.x);
            EXPECT_LE(p.at.x, c.to.x);
        }
    }
}

} // namespace
} // namespace zt::engine::sdl
