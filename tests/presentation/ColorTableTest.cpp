/*
 * Checks the colour table in two states: filled from the Candy theme file, and built in code with
 * its own default values. The first test reads the lists by colour and finds the table through the
 * world. The second feeds it a list that is too short and asks for colours out of range, where the
 * table must still answer.
 */
#include "presentation/ColorTable.h"

#include "presentation/Stage.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zt {
namespace {

using test::Stage;

TEST(ColorTable, CandyTemplateFillsEveryListByColour) {
    Stage stage;
    auto* object = stage.Make("Themes/0/ColorManager");
    const auto* colors = object->GetComponent<ColorTable>();
    ASSERT_NE(colors, nullptr);
    // The static lookup must return the very component that sits on the template's object.
    EXPECT_EQ(ColorTable::Find(stage.world), colors);

    using C = ColorInfo::ColorType;
    // "#F2506A" and "#3F9BF5" from the Candy file.
    EXPECT_NEAR(colors->GetElementNormal(C::Red)->color.r, 0xF2 / 255.0f, 1e-4);
    // The hex pair F5 is 245, so the blue channel is expected near 245 / 255 = 0.961.
    EXPECT_NEAR(colors->GetElementNormal(C::Blue)->color.b, 0xF5 / 255.0f, 1e-4);
    // Traced pieces glow; plain ones do not.
    EXPECT_GT(colors->GetElementSelected(C::Yellow)->emission.r, 0.0f);
    EXPECT_EQ(colors->GetElementNormal(C::Yellow)->emission.r, 0.0f);
    // The pointers are compared, so normal and selected looks must be separate entries even if
    // their colours matched.
    EXPECT_NE(colors->GetElementNormal(C::Green), colors->GetElementSelected(C::Green));
    EXPECT_EQ(colors->GetSignSprite(C::Yellow), "SignYellow");
    // The element-type mapping comes with the table.
    EXPECT_EQ(ColorTable::GetColorType(ToInt(ElementType::CubeGreen)), C::Green);
}

TEST(ColorTable, UnknownColoursReadRedAndBrokenListsKeepTheirValues) {
    Stage stage;
    test::LogCapture log;
    auto& colors = stage.world.CreateObject("Colors").AddComponent<ColorTable>();
    // The default is read before Configure, to compare with afterwards.
    const engine::Color red = colors.GetLine(ColorInfo::ColorType::Red);
    // Two entries where four are needed: the whole list is refused, so even red, which has an
    // entry here, keeps its former value.
    colors.Configure(nlohmann::ordered_json::parse(R"({"lines": ["#000000", "#111111"]})"));
    EXPECT_TRUE(log.Contains("\"lines\" needs a list of 4 entries"));
    EXPECT_EQ(colors.GetLine(ColorInfo::ColorType::Red), red);

    // An index beyond the four colours, above or below, falls back to entry 0 and never reads past
    // the list.
    EXPECT_EQ(colors.GetSlider(7), colors.GetSlider(0));
    EXPECT_EQ(colors.GetSlider(-1), colors.GetSlider(0));
    // Four is the first index past the end, the place where a check that is off by one would show.
    EXPECT_EQ(colors.GetElementNormal(4), colors.GetElementNormal(0));
}

} // namespace
} // namespace zt
