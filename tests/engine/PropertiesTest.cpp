/*
 * Tests the functions that read typed values out of JSON properties. Each reader takes a key, a
 * variable to fill and an owner name for the log, and returns whether it filled the variable. A
 * value of the wrong form leaves the variable alone and logs a complaint, while an absent key does
 * so silently. The tests check result, variable and log together.
 */
#include "engine/Properties.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace zt::engine {
namespace {

using Json = nlohmann::ordered_json;

TEST(Properties, ColoursInEveryForm) {
    struct Case {
        const char* value;
        bool ok;
        Color expected;
    };
    // Arrays need three or four numbers; hex strings need '#' and six or eight digits in either
    // case. Without an alpha part, alpha is 1. Hex pairs are divided by 255: 80 is 128 / 255 and
    // 40 is 64 / 255.
    const Case cases[] = {
        {R"([1, 0.5, 0])", true, {1, 0.5f, 0, 1}},
        {R"([0, 0, 0, 0.25])", true, {0, 0, 0, 0.25f}},
        {R"("#FF0080")", true, {1, 0, 128 / 255.0f, 1}},
        {R"("#ff008040")", true, {1, 0, 128 / 255.0f, 64 / 255.0f}},
        {R"("#FF008")", false, {}},
        {R"("FF0080")", false, {}},
        {R"("#GG0080")", false, {}},
        {R"([1, 0])", false, {}},
        {R"([1, 0, 0, 1, 1])", false, {}},
        {R"([1, "0", 0])", false, {}},
        {R"(1)", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        test::LogCapture log;
        const Json properties = {{"color", Json::parse(c.value)}};
        // The value 9 occurs in no expected colour, so a partly written result would be noticed.
        Color color{9, 9, 9, 9};
        EXPECT_EQ(ReadColor(properties, "color", color, "Image"), c.ok);
        if (c.ok) {
            EXPECT_NEAR(color.r, c.expected.r, 1e-6f);
            EXPECT_NEAR(color.g, c.expected.g, 1e-6f);
            EXPECT_NEAR(color.b, c.expected.b, 1e-6f);
            EXPECT_NEAR(color.a, c.expected.a, 1e-6f);
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_EQ(color, (Color{9, 9, 9, 9})); // left as it was
            EXPECT_TRUE(log.Contains("Image: property 'color'"));
        }
    }
}

TEST(Properties, NumbersVectorsAndAbsentKeys) {
    test::LogCapture log;
    const Json p = Json::parse(R"({"whole": 2.0, "half": 2.5, "big": 1e12, "pair": [1, 2],
                                   "triple": [1, 2, 3], "flag": true, "text": "hi"})");
    int i = -1;
    // A number written as 2.0 passes as an integer because it has no fraction. 2.5 does, and 1e12
    // is too large for an int; both are refused, not rounded or cut.
    EXPECT_TRUE(ReadInt(p, "whole", i, "T"));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(ReadInt(p, "half", i, "T"));
    EXPECT_FALSE(ReadInt(p, "big", i, "T"));
    EXPECT_EQ(i, 2);
    Vec3 v;
    EXPECT_TRUE(ReadVec3(p, "pair", v, "T"));
    // Two numbers are enough for a Vec3 and give z = 0, whereas a Vec2 refuses three.
    EXPECT_EQ(v, (Vec3{1, 2, 0}));
    EXPECT_TRUE(ReadVec3(p, "triple", v, "T"));
    EXPECT_EQ(v, (Vec3{1, 2, 3}));
    Vec2 w;
    EXPECT_FALSE(ReadVec2(p, "triple", w, "T"));
    bool b = false;
    EXPECT_TRUE(ReadBool(p, "flag", b, "T"));
    EXPECT_FALSE(ReadBool(p, "text", b, "T"));
    std::string s;
    EXPECT_TRUE(ReadString(p, "text", s, "T"));
    EXPECT_EQ(s, "hi");
    const std::size_t complaints = log.Lines().size();
    EXPECT_EQ(complaints, 4u); // half, big, the Vec2 and the bool
    float f = 7;
    EXPECT_FALSE(ReadFloat(p, "missing", f, "T")); // absent: quiet
    // Properties that are not an object count as having no keys, so this is as quiet as a missing
    // one.
    EXPECT_FALSE(ReadFloat(Json::array(), "x", f, "T"));
    EXPECT_EQ(f, 7);
    EXPECT_EQ(log.Lines().size(), complaints);
}

} // namespace
} // namespace zt::engine
