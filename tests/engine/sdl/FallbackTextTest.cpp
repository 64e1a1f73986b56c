// Characters the Arabic font lacks ("+", brackets, Latin letters) come from a font that has
// them, in the order a right-to-left reader expects, instead of as missing-glyph boxes.

#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zt::engine::sdl {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 80;

const Font kArabic{"Noto Naskh Arabic UI", "Regular", Font::Direction::RightToLeft, "Arab"};

class FallbackText : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::Offscreen(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
    }

    PixelImage draw(const std::string& text, TextAlign align = TextAlign::Center,
                    const Font& font = kArabic) {
        renderer->BeginFrame();
        renderer->Clear({0, 0, 0, 1});
        TextBlock block{text, font, 20, {1, 1, 1, 1}, {kWidth / 2.0f, kHeight / 2.0f}, {300, 70}};
        block.align = align;
        renderer->DrawText(block);
        PixelImage image = renderer->ReadPixels({0, 0, kWidth, kHeight});
        renderer->EndFrame();
        return image;
    }

    // How much ink each column holds: the same glyphs give the same profile wherever the
    // line sits vertically.
    static std::vector<int> columns(const PixelImage& image) {
        std::vector<int> ink(static_cast<std::size_t>(image.width), 0);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                ink[static_cast<std::size_t>(x)] += image.At(x, y).r;
            }
        }
        return ink;
    }
    static int inkedColumns(const std::vector<int>& ink) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < static_cast<int>(ink.size()); ++x) {
            if (ink[static_cast<std::size_t>(x)] > 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return first < 0 ? 0 : last - first + 1;
    }

    std::unique_ptr<SdlRenderer> renderer;
};

bool same(const PixelImage& a, const PixelImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// Every missing glyph is the same box; a character drawn by a font that has it is not.
TEST_F(FallbackText, SignsAndLatinLettersInAnArabicLabelAreDrawnNotBoxed) {
    // A character no installed font has draws as the Arabic font's box.
    const PixelImage box = draw("\U0010FFFD");
    const std::vector<std::string> missing = {"+", "(", "\u00D7", "\u2026", "Z", "?", "/"};
    std::vector<PixelImage> drawn;
    for (const std::string& c : missing) {
        drawn.push_back(draw("\u0628" + c + "\u0628")); // between two Arabic letters
    }
    const PixelImage boxed = draw("\u0628\U0010FFFD\u0628");
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(missing[i]);
        EXPECT_GT(inkedColumns(columns(drawn[i])), 0);
        EXPECT_FALSE(same(drawn[i], boxed));
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            EXPECT_FALSE(same(drawn[i], drawn[j])) << missing[j];
        }
    }
    EXPECT_GT(inkedColumns(columns(box)), 0);
}

// Read from the right: the Arabic words stand at the right edge, the Latin name after them to
// their left, each exactly as it looks alone (the name as a left-to-right label of the same
// family draws it, through the same fallback).
TEST_F(FallbackText, ALatinNameInArabicReadsAfterTheArabicWords) {
    const std::string arabic = "\u0647\u0644"; // "هل"
    const std::string latin = "Zentarow";
    const std::string mixed = arabic + " " + latin;

    const Font leftToRight{kArabic.family, kArabic.style, Font::Direction::LeftToRight, ""};
    const std::vector<int> latinAlone = columns(draw(latin, TextAlign::Left, leftToRight));
    const std::vector<int> mixedFromLeft = columns(draw(mixed, TextAlign::Left));
    const int latinWidth = inkedColumns(latinAlone);
    ASSERT_GT(latinWidth, 20);
    const auto leftEdge = static_cast<std::size_t>((kWidth - 300) / 2);
    for (std::size_t x = leftEdge; x < leftEdge + static_cast<std::size_t>(latinWidth); ++x) {
        ASSERT_EQ(mixedFromLeft[x], latinAlone[x]) << "column " << x;
    }

    const std::vector<int> arabicAlone = columns(draw(arabic, TextAlign::Right));
    const std::vector<int> mixedFromRight = columns(draw(mixed, TextAlign::Right));
    const int arabicWidth = inkedColumns(arabicAlone);
    ASSERT_GT(arabicWidth, 5);
    const std::size_t rightEdge = leftEdge + 300;
    for (std::size_t x = rightEdge - static_cast<std::size_t>(arabicWidth); x < rightEdge; ++x) {
        ASSERT_NEAR(mixedFromRight[x], arabicAlone[x], 255) << "column " << x;
    }
}

TEST_F(FallbackText, AMixedTextWrapsInsideItsBoxAtWordBreaks) {
    const TextBlock narrow{"\u0627\u0644\u062D\u0631\u0643\u0627\u062A (\u0633\u0647\u0644) "
                           "Zentarow + \u0627\u0644\u0645\u0633\u062A\u0648\u0649 12",
                           kArabic,
                           20,
                           {1, 1, 1, 1},
                           {160, 40},
                           {90, 200}};
    const Vec2 size = renderer->MeasureText(narrow);
    EXPECT_LE(size.x, 90);
    EXPECT_GT(size.y, 3 * 20); // at least three lines
    const TextBlock wide{narrow.text, kArabic, 20, {1, 1, 1, 1}, {160, 40}, {1000, 200}};
    EXPECT_LT(renderer->MeasureText(wide).y, 2 * 20); // one line where it fits
}

} // namespace
} // namespace zt::engine::sdl
