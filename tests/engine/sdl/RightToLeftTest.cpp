#include "engine/sdl/RightToLeft.h"

#include "support/DrawnGlyphs.h"

#include <gtest/gtest.h>

namespace zt::engine::sdl {
namespace {

TEST(RightToLeft, LeftToRightStretchesAreReversedSoTheyReadRightWhenLaidOutBackwards) {
    struct Case {
        const char* text;
        const char* prepared;
    };
    const Case cases[] = {
        {"", ""},
        {"النتيجة", "النتيجة"},                     // Arabic alone: unchanged
        {"النتيجة 12,340", "النتيجة 043,21"},       // the number, separators included
        {"12 مرة", "21 مرة"},                       // a number first
        {"المستوى ١٢", "المستوى ٢١"},               // Arabic-Indic digits read left to right
        {"أ Level 5 ب", "أ 5 leveL ب"},             // Latin and digits with the spaces between
        {"نقاط: 10\n20 نقطة", "نقاط: 01\n02 نقطة"}, // each line on its own
        {"Score 100", "001 erocS"},                 // no Arabic at all: one run
        // Brackets inside a turned run swap, so that the shaper's mirroring leaves them as written.
        {"أ (beta) ب", "أ (ateb) ب"},
        {"\u200E+2 حركة", "2+\u200E حركة"}, // a left-to-right mark keeps the sign with its number
        {"3× ب", "3× ب"},                   // a sign after a number stays neutral
        // A sign straight before a number goes with it, so "+2" and "×3" read as written.
        {"+2", "2+"},
        {"+1,000", "000,1+"},
        {"الحركات +2", "الحركات 2+"},
        {"×3 ب", "3× ب"},
        {"أ -5 ب", "أ 5- ب"},
        {"+٢ حركة", "٢+ حركة"},
        {"أ + ب", "أ + ب"}, // a sign before no number stays neutral
        {"2 + 3 ب", "3 + 2 ب"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrepareRightToLeft(c.text), c.prepared) << c.text;
    }
}

TEST(RightToLeft, MalformedUtf8DoesNotReadPastTheEnd) {
    const std::string broken = std::string("\xD8") + "1"; // a cut two-byte sequence
    EXPECT_FALSE(PrepareRightToLeft(broken).empty());
    EXPECT_FALSE(PrepareRightToLeft("\xF0\x9F").empty());
}

// A path of steps ("Settings > Account") is read from the right: its arrows, mirrored by the
// shaper as it lays the line from the right, point left, on to the next step.
TEST(RightToLeft, AStepsArrowPointsTheWayTheLineReads) {
    const std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Offscreen(400, 100);
    ASSERT_NE(renderer, nullptr);
    const Font arabic{"Noto Naskh Arabic UI", "Regular", Font::Direction::RightToLeft, "Arab"};
    Font leftToRight = arabic;
    leftToRight.direction = Font::Direction::LeftToRight;
    const TextBlock line{"الإعدادات > الحساب", arabic, 40, {1, 1, 1, 1}, {}, {}};
    const test::DrawnText drawn = test::DrawAlone(*renderer, line);
    ASSERT_FALSE(drawn.Empty());
    // Each arrow as drawn from the left, unmirrored, in the same font.
    auto arrow = [&](const char* text) {
        const TextBlock alone{text, leftToRight, 40, {1, 1, 1, 1}, {}, {}};
        return test::FindGlyph(drawn, test::DrawAlone(*renderer, alone));
    };
    const test::GlyphMatch left = arrow("<");
    const test::GlyphMatch right = arrow(">");
    EXPECT_LT(left.difference, right.difference) << "the arrow points right";
}

} // namespace
} // namespace zt::engine::sdl
