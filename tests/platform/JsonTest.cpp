/*
 * Checks the JSON layer that the saved records are written and read with. Text is parsed into a
 * value first, which fails as a whole on malformed input; ReadValue then accepts the value only if
 * the target type can hold it. ReadField and ReadRequiredField apply that to a member of an object
 * and differ in how they treat an absent one.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

namespace zt::platform {
namespace {

TEST(Json, WritesCompactTextInInsertionOrder) {
    // The keys are not in alphabetical order, so a writer that sorted them would fail. The float
    // keeps its ".0", and the accented letters stay as UTF-8 bytes without being escaped.
    Json json = Json::object();
    json["Zeta"] = 1;
    json["Alpha"] = std::array<int, 2>{-1, 2};
    json["Mid"] = -15.0f;
    json["Text"] = "\xc3\xa9t\xc3\xa9";
    EXPECT_EQ(ToJsonText(json),
              "{\"Zeta\":1,\"Alpha\":[-1,2],\"Mid\":-15.0,\"Text\":\"\xc3\xa9t\xc3\xa9\"}");
}

TEST(Json, ParseRefusesWhatIsNotOneCompleteValue) {
    // In turn: nothing at all, two objects cut short, text after a complete value, a broken
    // literal and a byte that is not UTF-8. Blanks around a value are accepted, as the last check
    // shows.
    for (const char* text : {"", "{", "{\"a\":1", "{\"a\":1}x", "nul", "\xff"}) {
        EXPECT_FALSE(ParseJsonText(text)) << text;
    }
    EXPECT_TRUE(ParseJsonText(" {\"a\":[1,2]} "));
}

TEST(Json, ReadsOnlyWhatTheFieldTypeHolds) {
    struct Case {
        const char* text;
        bool int32;
        bool int64;
        bool float32;
        bool boolean;
    };
    // The integers sit on both sides of the 32-bit and 64-bit limits: 2147483648 is one too many
    // for int32, 9223372036854775808 for int64. 1e39 is above the largest float, about 3.4e38.
    // Whole numbers also read as float, but 0 is not a bool.
    const Case cases[] = {
        {"0", true, true, true, false},
        {"-2147483648", true, true, true, false},
        {"2147483647", true, true, true, false},
        {"2147483648", false, true, true, false},
        {"-2147483649", false, true, true, false},
        {"9223372036854775807", false, true, true, false},
        {"9223372036854775808", false, false, true, false},
        {"1.5", false, false, true, false},
        {"1e39", false, false, false, false},
        {"true", false, false, false, true},
        {"\"7\"", false, false, false, false},
        {"null", false, false, false, false},
        {"[1]", false, false, false, false},
    };
    for (const Case& c : cases) {
        const Json value = *ParseJsonText(c.text);
        std::int32_t i32 = 0;
        std::int64_t i64 = 0;
        float f = 0;
        bool b = false;
        EXPECT_EQ(ReadValue(value, i32), c.int32) << c.text;
        EXPECT_EQ(ReadValue(value, i64), c.int64) << c.text;
        EXPECT_EQ(ReadValue(value, f), c.float32) << c.text;
        EXPECT_EQ(ReadValue(value, b), c.boolean) << c.text;
    }
}

TEST(Json, FixedArraysNeedTheirExactLengthAndStayUntouchedOnFailure) {
    std::array<std::int32_t, 3> field{7, 8, 9};
    EXPECT_FALSE(ReadValue(*ParseJsonText("[1,2]"), field));
    EXPECT_FALSE(ReadValue(*ParseJsonText("[1,2,3,4]"), field));
    // The first element is good and the second is not, so this catches a reader that fills the
    // field as it goes.
    EXPECT_FALSE(ReadValue(*ParseJsonText("[1,\"2\",3]"), field));
    EXPECT_EQ(field, (std::array<std::int32_t, 3>{7, 8, 9}));
    EXPECT_TRUE(ReadValue(*ParseJsonText("[1,2,3]"), field));
    EXPECT_EQ(field, (std::array<std::int32_t, 3>{1, 2, 3}));
}

TEST(Json, AnAbsentFieldKeepsItsValue) {
    const Json object = *ParseJsonText("{\"Other\":\"x\",\"Score\":5}");
    std::int32_t score = 0;
    std::int32_t level = 3;
    EXPECT_TRUE(ReadField(object, "Score", score));
    // Absence is a success and level keeps its 3, so a caller's initial value serves as the
    // default. A member that is present with the wrong type still fails, as Other does below.
    EXPECT_TRUE(ReadField(object, "Level", level));
    EXPECT_EQ(score, 5);
    EXPECT_EQ(level, 3);
    std::int32_t other = 0;
    EXPECT_FALSE(ReadField(object, "Other", other));
}

TEST(Json, ARequiredFieldMustBeThere) {
    const Json object = *ParseJsonText("{\"Other\":\"x\",\"Score\":5}");
    std::int32_t score = 0;
    std::int32_t level = 3;
    EXPECT_TRUE(ReadRequiredField(object, "Score", score));
    // The one difference from ReadField: an absent member is a failure, though level still keeps
    // its value.
    EXPECT_FALSE(ReadRequiredField(object, "Level", level));
    EXPECT_EQ(score, 5);
    EXPECT_EQ(level, 3);
    std::int32_t other = 0;
    EXPECT_FALSE(ReadRequiredField(object, "Other", other));
}

} // namespace
} // namespace zt::platform
