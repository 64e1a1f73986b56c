#include "engine/render/SoftwareRaster.h"

#include "engine/render/EffectThumbnail.h"
#include "engine/render/PackedPixel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt::engine {
namespace {

constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

PixelImage filled(int w, int h, Pixel p) {
    PixelImage image(w, h);
    image.pixels.assign(image.pixels.size(), p);
    return image;
}

// The image as rows of '#' (drawn on: alpha above 0) and '.' (still clear).
std::vector<std::string> coverage(const PixelImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            row += image.At(x, y).a > 0 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// The six corners of an upright rectangle (a b c, a c d) from its top left to its bottom right,
// the texture's u running from u0 to u1 across it and v from 0 to 1 down it.
std::array<MeshVertex, 6> rectangle(Vec2 topLeft, Vec2 bottomRight, Color tint, float u0 = 0.0f,
                                    float u1 = 1.0f) {
    const MeshVertex a{topLeft, tint, {u0, 0.0f}};
    const MeshVertex b{{bottomRight.x, topLeft.y}, tint, {u1, 0.0f}};
    const MeshVertex c{bottomRight, tint, {u1, 1.0f}};
    const MeshVertex d{{topLeft.x, bottomRight.y}, tint, {u0, 1.0f}};
    return {a, b, c, a, c, d};
}

TEST(SoftwareRaster, APolygonCoversThePixelsWhoseCentresLieInsideInEitherWinding) {
    // The slanted edge runs through the centres of the pixels with x + y = 5: they are drawn.
    const std::vector<std::string> expected = {
        "######.", "#####..", "####...", "###....", "##.....", "#......", ".......",
    };
    const std::vector<Vec2> clockwise = {{0, 0}, {6, 0}, {0, 6}};
    const std::vector<Vec2> counter = {{0, 0}, {0, 6}, {6, 0}};
    for (const auto* corners : {&clockwise, &counter}) {
        PixelImage image(7, 7);
        SoftwareRaster raster;
        raster.SetTarget(RasterTarget::Of(image));
        raster.FillPolygon(*corners, kRed);
        EXPECT_EQ(coverage(image), expected);
        EXPECT_EQ(image.At(0, 0), kRed);
    }
}

TEST(SoftwareRaster, NothingIsDrawnOutsideTheImageOrTheClip) {
    struct Case {
        const char* name;
        bool clipped;
        PixelRect clip;
        PixelRect expectedClip;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no clip", false, {}, {0, 0, 5, 4}, {"#####", "#####", "#####", "#####"}},
        {"inside", true, {1, 1, 2, 2}, {1, 1, 2, 2}, {".....", ".##..", ".##..", "....."}},
        {"over the edge", true, {3, -2, 9, 4}, {3, 0, 2, 2}, {"...##", "...##", ".....", "....."}},
        {"beside the image", true, {6, 0, 3, 3}, {}, {".....", ".....", ".....", "....."}},
        {"empty", true, {1, 1, 0, 2}, {}, {".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelImage image(5, 4);
        SoftwareRaster raster;
        raster.SetTarget(RasterTarget::Of(image));
        raster.SetClip(c.clipped ? &c.clip : nullptr);
        EXPECT_EQ(raster.Clip(), c.expectedClip);
        // Every shape reaches far past the image on all sides.
        const std::vector<Vec2> polygon = {{-50, -50}, {60, -50}, {60, 70}, {-50, 70}};
        raster.FillPolygon(polygon, kRed);
        EXPECT_EQ(coverage(image), c.expected);
        raster.FillCircle({2, 2}, 40.0f, kRed);
        const auto quad = rectangle({-30, -30}, {40, 40}, {1, 1, 1, 1});
        EXPECT_TRUE(raster.DrawUprightQuad(nullptr, true, quad, BlendMode::Alpha));
        const PixelImage white = filled(4, 4, kWhite);
        EXPECT_TRUE(raster.DrawUprightQuad(&white, false, quad, BlendMode::Add));
        raster.DrawTriangle(white, quad.data(), BlendMode::Alpha);
        raster.DrawTriangle(white, quad.data() + 3, BlendMode::Alpha);
        EXPECT_EQ(coverage(image), c.expected);
    }
}

TEST(SoftwareRaster, BlendsWithStraightAlphaOrAddsUpToFullBrightness) {
    PixelImage image = filled(4, 1, kBlue);
    SoftwareRaster raster;
    raster.SetTarget(RasterTarget::Of(image));
    raster.FillSpan(0, 0, 0, kRed);             // opaque: replaces
    raster.FillSpan(0, 1, 1, {255, 0, 0, 128}); // half: mixes, the pixel stays opaque
    raster.FillSpan(0, 2, 2, {255, 0, 0, 0});   // clear: leaves it
    EXPECT_EQ(image.At(0, 0), kRed);
    EXPECT_EQ(image.At(1, 0), (Pixel{128, 0, 126, 255}));
    EXPECT_EQ(image.At(2, 0), kBlue);
    EXPECT_EQ(image.At(3, 0), kBlue);

    // Additive: a half-strength grey added to (100, 200, 255) stops at 255, alpha untouched.
    PixelImage dim = filled(2, 1, {100, 200, 255, 40});
    raster.SetTarget(RasterTarget::Of(dim));
    const PixelImage white = filled(2, 2, kWhite);
    const auto quad = rectangle({0, 0}, {2, 1}, {1, 1, 1, 0.5f});
    ASSERT_TRUE(raster.DrawUprightQuad(&white, false, quad, BlendMode::Add));
    EXPECT_EQ(dim.At(0, 0), (Pixel{228, 255, 255, 40}));
}

TEST(SoftwareRaster, AnUprightQuadSamplesItsTextureBilinearlyAndFollowsItsCoordinates) {
    // Red, green over blue, white, stretched to four times its size.
    PixelImage texture(2, 2);
    texture.At(0, 0) = kRed;
    texture.At(1, 0) = kGreen;
    texture.At(0, 1) = kBlue;
    texture.At(1, 1) = kWhite;
    PixelImage image(8, 8);
    SoftwareRaster raster;
    raster.SetTarget(RasterTarget::Of(image));
    ASSERT_TRUE(raster.DrawUprightQuad(&texture, false, rectangle({0, 0}, {8, 8}, {1, 1, 1, 1}),
                                       BlendMode::Alpha));
    // The corners are the texels themselves; between them the colour blends, nearer the
    // nearer texel.
    EXPECT_EQ(image.At(0, 0), kRed);
    EXPECT_EQ(image.At(7, 0), kGreen);
    EXPECT_EQ(image.At(0, 7), kBlue);
    EXPECT_EQ(image.At(7, 7), kWhite);
    const Pixel between = image.At(3, 0);
    EXPECT_GT(between.r, between.g);
    EXPECT_GT(between.g, 0);
    EXPECT_LE(std::abs(between.r + between.g - 255), 2);
    EXPECT_EQ(between.b, 0);
    // Sampled at pixel centres, the two pixels either side of the middle mirror each other.
    EXPECT_EQ(between.r, image.At(4, 0).g);
    EXPECT_EQ(between.g, image.At(4, 0).r);

    // u running backwards mirrors the texture; a tint darkens it.
    ASSERT_TRUE(raster.DrawUprightQuad(&texture, false,
                                       rectangle({0, 0}, {8, 8}, {0.5f, 0.5f, 0.5f, 1}, 1.0f, 0.0f),
                                       BlendMode::Alpha));
    EXPECT_EQ(image.At(0, 0), (Pixel{0, 128, 0, 255}));
    EXPECT_EQ(image.At(7, 7), (Pixel{0, 0, 128, 255}));

    // A turned rectangle is not one: nothing is drawn and the caller draws it another way.
    auto turned = rectangle({0, 0}, {4, 4}, {1, 1, 1, 1});
    turned[1].position.y = 1.0f;
    PixelImage untouched(8, 8);
    raster.SetTarget(RasterTarget::Of(untouched));
    EXPECT_FALSE(raster.DrawUprightQuad(&texture, false, turned, BlendMode::Alpha));
    EXPECT_EQ(coverage(untouched), coverage(PixelImage(8, 8)));
}

TEST(SoftwareRaster, TwoTrianglesSharingAnEdgeDrawEachPixelOnce) {
    // A half-transparent square split along its diagonal, whose pixel centres lie exactly on
    // it: a pixel drawn twice would come out brighter, one missed would stay black.
    const PixelImage white = filled(4, 4, kWhite);
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "corners the other way round" : "clockwise");
        PixelImage image = filled(6, 6, {0, 0, 0, 255});
        SoftwareRaster raster;
        raster.SetTarget(RasterTarget::Of(image));
        auto quad = rectangle({1, 1}, {5, 5}, {1, 1, 1, 0.5f});
        if (flipped) {
            std::swap(quad[1], quad[2]);
            std::swap(quad[4], quad[5]);
        }
        raster.DrawTriangle(white, quad.data(), BlendMode::Alpha);
        raster.DrawTriangle(white, quad.data() + 3, BlendMode::Alpha);
        const Pixel once = image.At(1, 1);
        EXPECT_GT(once.r, 100);
        EXPECT_LT(once.r, 160);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 4;
                EXPECT_EQ(image.At(x, y), inside ? once : (Pixel{0, 0, 0, 255})) << x << "," << y;
            }
        }
    }
}

TEST(SoftwareRaster, ATriangleBlendsItsCornersTintsAcrossIt) {
    const PixelImage white = filled(4, 4, kWhite);
    PixelImage image(8, 8);
    SoftwareRaster raster;
    raster.SetTarget(RasterTarget::Of(image));
    const MeshVertex corners[] = {
        {{0, 0}, {1, 0, 0, 1}, {0, 0}},
        {{8, 0}, {0, 0, 1, 1}, {1, 0}},
        {{0, 8}, {1, 0, 0, 1}, {0, 1}},
    };
    raster.DrawTriangle(white, corners, BlendMode::Alpha);
    const Pixel left = image.At(0, 0);
    const Pixel right = image.At(6, 0);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 40);
    EXPECT_GT(right.b, 170);
    EXPECT_LT(right.r, 80);
    EXPECT_EQ(image.At(7, 7), kClear);
}

TEST(SoftwareRaster, ADiscIsSolidInsideWithASmoothSymmetricRim) {
    PixelImage image(10, 10);
    SoftwareRaster raster;
    raster.SetTarget(RasterTarget::Of(image));
    raster.FillCircle({5, 5}, 3.0f, kRed);
    EXPECT_EQ(image.At(5, 5), kRed);
    EXPECT_EQ(image.At(3, 4), kRed);
    EXPECT_EQ(image.At(0, 0), kClear);
    EXPECT_EQ(image.At(5, 9), kClear);
    // The pixel centred 2.9 from the centre lies on the rim, covered a little over half.
    const Pixel rim = image.At(7, 3);
    EXPECT_GT(rim.a, 60);
    EXPECT_LT(rim.a, 200);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(image.At(x, y).a, image.At(9 - x, y).a) << x << "," << y;
            EXPECT_EQ(image.At(y, x).a, image.At(y, 9 - x).a) << y << "," << x;
        }
    }
}

TEST(SoftwareRaster, KeepsAnImageAndPutsItBackOnlyAtItsSize) {
    PixelImage image = filled(3, 2, kRed);
    SoftwareRaster raster;
    raster.SetTarget(RasterTarget::Of(image));
    std::vector<std::uint32_t> kept;
    raster.Keep(kept);
    raster.FillSpan(1, 0, 2, kBlue);
    ASSERT_TRUE(raster.PutBack(kept));
    EXPECT_EQ(image.pixels, filled(3, 2, kRed).pixels);
    PixelImage other(2, 2);
    raster.SetTarget(RasterTarget::Of(other));
    EXPECT_FALSE(raster.PutBack(kept));
}

TEST(SoftwareRaster, CopiesAsXrgbIntoRowsWithPadding) {
    PixelImage image(2, 2);
    image.At(0, 0) = {0x11, 0x22, 0x33, 0xFF};
    image.At(1, 1) = {0xAA, 0xBB, 0xCC, 0x80};
    // Three words a row: the third is padding and stays as it was.
    std::vector<std::uint32_t> framebuffer(6, 0xDEADBEEFu);
    CopyAsXrgb(RasterTarget::Of(image), reinterpret_cast<std::uint8_t*>(framebuffer.data()), 3 * 4);
    EXPECT_EQ(framebuffer[0], 0xFF112233u);
    EXPECT_EQ(framebuffer[2], 0xDEADBEEFu);
    EXPECT_EQ(framebuffer[4], 0x80AABBCCu);
    EXPECT_EQ(framebuffer[5], 0xDEADBEEFu);
}

TEST(EffectThumbnail, IsTheFrameShrunkAndSoftened) {
    // A uniform frame stays its colour, opaque. Pixels past the last whole block (white here)
    // are left out, and a frame smaller than a block is one block.
    struct Case {
        int width;
        int height;
        int thumbWidth;
        int thumbHeight;
    };
    const Pixel colour{200, 100, 50, 7};
    for (const Case c : {Case{16, 16, 2, 2}, Case{20, 9, 2, 1}, Case{5, 5, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PixelImage frame = filled(c.width, c.height, kWhite);
        for (int y = 0; y < std::max(c.thumbHeight * 8, c.height); ++y) {
            for (int x = 0; x < std::max(c.thumbWidth * 8, c.width); ++x) {
                if (x < c.width && y < c.height && (c.width < 8 || x < c.thumbWidth * 8) &&
                    (c.height < 8 || y < c.thumbHeight * 8)) {
                    frame.At(x, y) = colour;
                }
            }
        }
        EffectThumbnail thumbnail;
        const PixelImage& small = thumbnail.Make(frame, ImageEffect::Blur);
        ASSERT_EQ(small.width, c.thumbWidth);
        ASSERT_EQ(small.height, c.thumbHeight);
        for (const Pixel& p : small.pixels) {
            EXPECT_EQ(p, (Pixel{200, 100, 50, 255}));
        }
    }
    // White on the left, black on the right: softened, the left stays the brighter and the
    // two rows are alike.
    PixelImage halves(32, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            halves.At(x, y) = x < 16 ? kWhite : Pixel{0, 0, 0, 255};
        }
    }
    EffectThumbnail thumbnail;
    const PixelImage& soft = thumbnail.Make(halves, ImageEffect::Blur);
    ASSERT_EQ(soft.width, 4);
    EXPECT_GT(soft.At(0, 0).r, soft.At(1, 0).r);
    EXPECT_GT(soft.At(1, 0).r, soft.At(2, 0).r);
    EXPECT_GT(soft.At(2, 0).r, soft.At(3, 0).r);
    EXPECT_LT(soft.At(0, 0).r, 255);
    EXPECT_GT(soft.At(3, 0).r, 0);
    EXPECT_EQ(soft.At(1, 0), soft.At(1, 1));
}

TEST(EffectThumbnail, TheGlowKeepsOnlyWhatIsBrighterThanMidGrey) {
    struct Case {
        std::uint8_t level;
        std::uint8_t glow;
    };
    for (const Case c : {Case{128, 0}, Case{60, 0}, Case{192, 128}, Case{255, 254}}) {
        EffectThumbnail thumbnail;
        const PixelImage& small =
            thumbnail.Make(filled(8, 8, {c.level, c.level, c.level, 255}), ImageEffect::Glow);
        EXPECT_EQ(small.At(0, 0), (Pixel{c.glow, c.glow, c.glow, 255})) << int{c.level};
    }
}

} // namespace
} // namespace zt::engine
