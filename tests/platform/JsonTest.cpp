#include "platform/Json.h"

#include "support/LogCapture.h"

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

std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string objectOfKeys(std::size_t keys) {
    std::string text = "{";
    for (std::size_t i = 0; i < keys; ++i) {
        text += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

// Within the bounds the reader gives what the library's own reader gives, key order and
// repeated keys included; one step past a bound is refused, whatever the size of the text.
TEST(Json, ParseKeepsToTheDepthAndKeyBounds) {
    const JsonLimits limits{4, 3};
    const struct {
        std::string text;
        const char* refusal; // nullptr: parsed
    } cases[] = {
        {nested(4), nullptr},
        {nested(5), "nests deeper than 4 levels"},
        {"[{\"a\":[{}]}]", nullptr},
        {"[{\"a\":[{\"b\":[]}]}]", "nests deeper than 4 levels"},
        {nested(100000), "nests deeper than 4 levels"},
        {objectOfKeys(3), nullptr},
        {objectOfKeys(4), "holds an object of more than 3 keys"},
        {objectOfKeys(100000), "holds an object of more than 3 keys"},
        {"[" + objectOfKeys(3) + "," + objectOfKeys(3) + "]", nullptr}, // the bound is per object
        {"{\"z\":1,\"a\":2,\"z\":3,\"z\":{\"x\":[1]},\"b\":4}", nullptr},
        {"{\"a\":1", "is not one complete JSON value"},
        {"[\"\xff\"]", "is not one complete JSON value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        const std::optional<Json> parsed = ParseJsonText(c.text, limits, error);
        if (c.refusal == nullptr) {
            ASSERT_TRUE(parsed) << error;
            const Json library = Json::parse(c.text);
            EXPECT_EQ(*parsed, library);
            EXPECT_EQ(ToJsonText(*parsed), ToJsonText(library));
        } else {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(error, c.refusal);
        }
    }
}

// The files' bounds hold every file the game writes, and a text past them says so in one line;
// a text that is simply no JSON is left to its reader to report.
TEST(Json, ARefusedTextIsOneLogLine) {
    test::LogCapture log;
    EXPECT_TRUE(ParseJsonText(nested(FileJsonLimits.maxDepth)));
    EXPECT_TRUE(ParseJsonText(objectOfKeys(FileJsonLimits.maxKeysPerObject)));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(ParseJsonText(nested(FileJsonLimits.maxDepth + 1)));
    EXPECT_FALSE(ParseJsonText(objectOfKeys(72000)));
    EXPECT_FALSE(ParseJsonText("{"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "Json: a text that nests deeper than 16 levels is refused");
    EXPECT_EQ(log.Lines()[1], "Json: a text that holds an object of more than 256 keys is refused");
}

TEST(Json, ReadsOnlyWhatTheFieldTypeHolds) {
    struct Case {
        const char* text;
        bool int32;
        bool int64;
        bool float32;
        bool boolean;
        bool uint64;
    };
    const Case cases[] = {
        {"0", true, true, true, false, true},
        {"-2147483648", true, true, true, false, false},
        {"2147483647", true, true, true, false, true},
        {"2147483648", false, true, true, false, true},
        {"-2147483649", false, true, true, false, false},
        {"9223372036854775807", false, true, true, false, true},
        {"9223372036854775808", false, false, true, false, true},
        {"18446744073709551615", false, false, true, false, true},
        {"18446744073709551616", false, false, true, false, false},
        {"-1", true, true, true, false, false},
        {"1.5", false, false, true, false, false},
        {"1e39", false, false, false, false, false},
        {"true", false, false, false, true, false},
        {"\"7\"", false, false, false, false, false},
        {"null", false, false, false, false, false},
        {"[1]", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const Json value = *ParseJsonText(c.text);
        std::int32_t i32 = 0;
        std::int64_t i64 = 0;
        float f = 0;
        bool b = false;
        std::uint64_t u64 = 0;
        EXPECT_EQ(ReadValue(value, i32), c.int32) << c.text;
        EXPECT_EQ(ReadValue(value, u64), c.uint64) << c.text;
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
