#include "engine/sdl/RightToLeft.h"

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

} // namespace
} // namespace zt::engine::sdl
