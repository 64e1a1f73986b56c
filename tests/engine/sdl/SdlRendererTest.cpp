/*
 * Draws shapes, sprites, text and effects into a 200 by 120 offscreen renderer and checks the
 * pixels read back from it. The fixture opens a frame and clears it to black, so a test can draw
 * at once and read the image while that frame is still open. Checks pick points a few pixels to
 * either side of an expected edge, where smoothing cannot blur the answer. Measuring text, the
 * number of resources held between frames and saving images to disk are covered as well.
 */
#include "engine/sdl/SdlRenderer.h"

#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace zt::engine::sdl {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

// The pixels of a read-back image that differ from the background: where something was drawn.
struct Ink {
    int count = 0;
    // The limits start inside out, so the first differing pixel sets all four. With no ink they
    // stay that way, and `count` is 0.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

// The limits found are inclusive: a single dot at (5, 7) gives minX = maxX = 5 and minY = maxY =
// 7.
Ink inkOf(const PixelImage& image, Pixel background) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!(image.At(x, y) == background)) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxX = std::max(ink.maxX, x);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::Offscreen(200, 120);
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame();
        renderer->Clear(kBlack);
    }
    PixelImage frame() { return renderer->ReadPixels({0, 0, 200, 120}); }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, CircleIsSolidInsideAndSmoothAtItsEdge) {
    renderer->FillCircle({100, 60}, 30, kRed);
    const PixelImage image = frame();
    EXPECT_EQ(image.At(100, 60), (Pixel{255, 0, 0, 255}));
    // With a radius of 30, a point 25 from the centre is inside and one 35 away is outside.
    EXPECT_EQ(image.At(100 + 25, 60), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(image.At(100 + 35, 60), (Pixel{0, 0, 0, 255}));
    // Some pixels along the rim are partly covered: neither background nor full red.
    int partial = 0;
    // This row is 17 above the centre, where the rim is sqrt(900 - 289), about 24.7, to the right:
    // x is near 125, well within the range searched.
    for (int x = 118; x <= 135; ++x) {
        const Pixel p = image.At(x, 60 - 17);
        partial += (p.r > 10 && p.r < 245) ? 1 : 0;
    }
    EXPECT_GT(partial, 0);
}

TEST_F(SdlRendererTest, PolygonLineAndSpriteLandWhereAsked) {
    const Vec2 square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    renderer->FillPolygon(square, {0, 1, 0, 1});
    const LinePoint line[] = {{{50, 100}, 6, {0, 0, 1, 1}}, {{150, 100}, 6, {0, 0, 1, 1}}};
    renderer->DrawLineStrip(line);
    const Color white{1, 1, 1, 1};
    const MeshVertex quad[] = {{{160, 10}, white, {0, 0}}, {{190, 10}, white, {1, 0}},
                               {{190, 40}, white, {1, 1}}, {{160, 10}, white, {0, 0}},
                               {{190, 40}, white, {1, 1}}, {{160, 40}, white, {0, 1}}};
    renderer->DrawSprite("Square", quad, BlendMode::Alpha);
    const PixelImage image = frame();
    EXPECT_EQ(image.At(20, 20).g, 255);
    EXPECT_EQ(image.At(100, 100).b, 255);
    // The strip runs along y = 100, so six rows lower the background must be untouched.
    EXPECT_EQ(image.At(100, 106).b, 0);
    EXPECT_EQ(image.At(175, 25), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(175, 45), (Pixel{0, 0, 0, 255}));
}

// Two triangles covering an upright rectangle, the sprite laid straight across it.
std::vector<MeshVertex> quad(float x, float y, float w, float h, Color c) {
    // Here y is the top edge, and the sprite's second coordinate runs from 0 there to 1 at the
    // bottom. Both triangles share the diagonal from bottom left to top right, so those two
    // corners appear twice.
    return {{{x, y + h}, c, {0, 1}}, {{x + w, y + h}, c, {1, 1}}, {{x + w, y}, c, {1, 0}},
            {{x, y + h}, c, {0, 1}}, {{x + w, y}, c, {1, 0}},     {{x, y}, c, {0, 0}}};
}

TEST_F(SdlRendererTest, SpritesAreTintedBlendedAndAddedWhereTheirShapeIs) {
    renderer->Clear({0, 0, 1, 1});
    renderer->DrawSprite("Circle", quad(10, 10, 80, 80, {1, 0, 0, 0.5f}), BlendMode::Alpha);
    renderer->DrawSprite("SoftDot", quad(110, 10, 80, 80, {0, 1, 0, 1}), BlendMode::Add);
    // The same circle turned a little: not an upright rectangle, drawn by SDL's triangles.
    std::vector<MeshVertex> turned = quad(60, 90, 20, 20, {1, 1, 1, 1});
    // Vertex 1 is the bottom right corner, which belongs to the first triangle only. Moving it
    // changes the outline without opening a gap along the diagonal.
    turned[1].position.x += 1.0f;
    renderer->DrawSprite("Square", turned, BlendMode::Alpha);
    const PixelImage image = frame();
    // Half red over full blue leaves about 127.5 of each, so the check allows two steps for
    // rounding.
    const Pixel mixed = image.At(50, 50);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(image.At(11, 11), (Pixel{0, 0, 255, 255})); // outside the circle, in the quad
    EXPECT_GT(image.At(150, 50).g, 200);                  // the glow's centre added...
    EXPECT_EQ(image.At(150, 50).b, 255);                  // ...on top of the blue
    EXPECT_EQ(image.At(111, 11).g, 0);                    // and nothing at its rim
    EXPECT_EQ(image.At(70, 100), (Pixel{255, 255, 255, 255}));
}

TEST_F(SdlRendererTest, ClipKeepsDrawingInsideItsRectangle) {
    const PixelRect clip{0, 0, 100, 120};
    renderer->SetClip(&clip);
    // The circle reaches from x = 60 to x = 140. Without the clip both sampled points would be
    // red; with it, only the one left of x = 100 is.
    renderer->FillCircle({100, 60}, 40, kRed);
    renderer->SetClip(nullptr);
    const PixelImage image = frame();
    EXPECT_EQ(image.At(90, 60).r, 255);
    EXPECT_EQ(image.At(110, 60).r, 0);
}

TEST_F(SdlRendererTest, TextInEachScriptRendersInsideItsBox) {
    struct Case {
        const char* text;
        Font font;
    };
    const Case cases[] = {
        {"Score 1,234", {"Noto Sans", "Medium", Font::Direction::LeftToRight, ""}},
        {"スコア", {"Noto Sans CJK JP", "Regular", Font::Direction::LeftToRight, ""}},
        {"النتيجة", {"Noto Naskh Arabic UI", "Regular", Font::Direction::RightToLeft, "Arab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Ink from the script before would otherwise be counted for this one.
        renderer->Clear(kBlack);
        // The box is given by its centre and size: 180 by 60 around (100, 60) covers x from 10 to
        // 190 and y from 30 to 90, the limits checked below.
        const TextBlock block{c.text, c.font, 24, {1, 1, 1, 1}, {100, 60}, {180, 60}};
        renderer->DrawText(block);
        const Ink ink = inkOf(frame(), {0, 0, 0, 255});
        EXPECT_GT(ink.count, 30);
        EXPECT_GE(ink.minX, 10);
        EXPECT_LE(ink.maxX, 190);
        EXPECT_GE(ink.minY, 30);
        EXPECT_LE(ink.maxY, 90);
        const Vec2 size = renderer->MeasureText(block);
        EXPECT_GT(size.x, 10);
        EXPECT_LE(size.x, 180);
    }
}

TEST_F(SdlRendererTest, LongTextWrapsToTheBoxWidth) {
    const Font font;
    const TextBlock narrow{
        "one two three four five six", font, 20, {1, 1, 1, 1}, {100, 60}, {80, 100}};
    const Vec2 size = renderer->MeasureText(narrow);
    EXPECT_LE(size.x, 80);
    EXPECT_GT(size.y, 40); // more than one line
}

TEST_F(SdlRendererTest, AGrowingLabelIsShapedAtFewSizesAndReleasedWhenNoLongerDrawn) {
    // The box is far wider than the text, so no size in the test makes it wrap and the measured
    // width follows the size alone.
    TextBlock block{"Best!", Font{}, 20, {1, 1, 1, 1}, {100, 60}, {1000, 100}};
    auto widthAt = [&](float pixels) {
        block.pixelSize = pixels;
        return renderer->MeasureText(block).x;
    };
    for (int step = 0; step <= 400; ++step) {
        renderer->BeginFrame();
        block.pixelSize = 20.0f + 0.1f * static_cast<float>(step); // 20 to 60 pixels
        renderer->DrawText(block);
        renderer->EndFrame();
    }
    // Sizes 5% apart from 20 to 60 pixels: about two dozen, not four hundred.
    EXPECT_LE(renderer->HeldFonts(), 25);
    EXPECT_LE(renderer->HeldTextTextures(), 25);
    // 41 and 42 pixels share one shaped size; the stretch still tells them apart.
    EXPECT_NEAR(widthAt(42.0f) / widthAt(41.0f), 42.0f / 41.0f, 0.005f);
    // Exact scaling would give 3; the lower bound leaves room for glyphs that are not shaped in
    // strict proportion.
    EXPECT_GT(widthAt(60.0f), 2.7f * widthAt(20.0f));
    // Frames that draw no text let the unused sizes age until fonts and textures are dropped.
    for (int frame = 0; frame < 130; ++frame) {
        renderer->BeginFrame();
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->HeldFonts(), 0);
    EXPECT_EQ(renderer->HeldTextTextures(), 0);
}

TEST_F(SdlRendererTest, EffectsBlurTheFrameAndReleaseTheirImage) {
    const Vec2 bar[] = {{0, 0}, {100, 0}, {100, 120}, {0, 120}};
    renderer->FillPolygon(bar, {1, 1, 1, 1});
    renderer->ApplyEffect(ImageEffect::Blur);
    EXPECT_EQ(renderer->HeldEffectImages(), 1);
    const PixelImage image = frame();
    // The hard edge at x = 100 is now a ramp.
    EXPECT_GT(image.At(104, 60).r, 20);
    EXPECT_LT(image.At(96, 60).r, 250);
    renderer->ReleaseEffect(ImageEffect::Blur);
    EXPECT_EQ(renderer->HeldEffectImages(), 0);
}

TEST_F(SdlRendererTest, GlowBrightensAroundLightAreasOnly) {
    renderer->FillCircle({50, 60}, 24, {1, 1, 1, 1});
    renderer->FillCircle({150, 60}, 24, {0.3f, 0.3f, 0.3f, 1});
    renderer->ApplyEffect(ImageEffect::Glow);
    const PixelImage image = frame();
    // The disc ends at x = 74, so this point is four pixels outside it, as is the matching one
    // beside the dark disc.
    EXPECT_GT(image.At(50 + 28, 60).r, 0);  // halo around the white disc
    EXPECT_EQ(image.At(150 + 28, 60).r, 0); // none around the dark one
    // 0.3 of 255 is 76.5, stored as 77: an area this dim neither glows nor gets brighter.
    EXPECT_EQ(image.At(150, 60).r, 77);     // and the dark disc itself unchanged
}

TEST(SaveImage, WritesPngAndJpegAndRefusesOtherNames) {
    PixelImage image(8, 4);
    for (Pixel& p : image.pixels) {
        p = {200, 100, 50, 255};
    }
    const test::TemporaryDataFolder folder;
    const std::filesystem::path dir = folder.Path();
    EXPECT_TRUE(SaveImage(image, (dir / "a.png").string()));
    // The upper-case ending shows that the format is chosen from the name without regard to case.
    EXPECT_TRUE(SaveImage(image, (dir / "a.JPG").string()));
    EXPECT_GT(std::filesystem::file_size(dir / "a.png"), 0u);
    EXPECT_GT(std::filesystem::file_size(dir / "a.JPG"), 0u);
    // Capture starts after the successful saves, and the two refusals, an unknown ending and an
    // empty image, must log one line each.
    test::LogCapture log;
    EXPECT_FALSE(SaveImage(image, (dir / "a.bmp").string()));
    EXPECT_FALSE(SaveImage(PixelImage{}, (dir / "b.png").string()));
    EXPECT_EQ(log.Lines().size(), 2u);
}

} // namespace
} // namespace zt::engine::sdl
