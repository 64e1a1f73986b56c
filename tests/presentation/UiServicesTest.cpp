#include "services/UiServices.h"

#include <climits>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zt {
namespace {

TEST(UiServices, GroupedNumbers) {
    EXPECT_EQ(GroupedNumber(0), "0");
    EXPECT_EQ(GroupedNumber(999), "999");
    EXPECT_EQ(GroupedNumber(1000), "1,000");
    EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
    EXPECT_EQ(GroupedNumber(-1234), "-1,234");
    // The smallest value has no positive counterpart in its type, so negating it before grouping
    // would overflow.
    EXPECT_EQ(GroupedNumber(LLONG_MIN), "-9,223,372,036,854,775,808");
}

TEST(UiServices, BackslashNBecomesALineBreak) {
    EXPECT_EQ(RemoveBackSlashEscapeString("a\\nb\\n"), "a\nb\n");
    // Only a backslash followed by n is replaced; other pairs and a lone backslash at the end
    // stay.
    EXPECT_EQ(RemoveBackSlashEscapeString("a\\tb\\"), "a\\tb\\");
}

TEST(UiServices, InstalledServicesReplaceTheBuiltInOnes) {
    EXPECT_EQ(UiText("Start"), "Start!");
    EXPECT_EQ(UiText("NoSuchKey"), "");

    std::vector<UiSound> played;
    UiServices services;
    services.text = [](std::string_view key) { return std::string(key) + "?"; };
    services.playSound = [&](UiSound s) { played.push_back(s); };
    const UiServices previous = SetUiServices(services);
    EXPECT_EQ(UiText("Start"), "Start?");
    EXPECT_EQ(UiNumber(1000), "1,000"); // not installed: still the built-in format
    PlayUiSound(UiSound::PopUp);
    // The services are shared state, so the earlier set goes back before the checks.
    SetUiServices(previous);

    EXPECT_EQ(played, std::vector<UiSound>{UiSound::PopUp});
    EXPECT_EQ(UiText("Start"), "Start!");
}

// Each language's own punctuation between a caption and its value; a file without the text (it
// reads as its key) or one without both marks falls back to the English form.
TEST(UiServices, LabelledValuesUseTheLanguagesPunctuation) {
    EXPECT_EQ(LabelledValue("Score", "5"), "Score: 5");
    const std::pair<const char*, const char*> cases[] = {
        {"{0}：{1}", "スコア：5"},   {"{0}\u00a0: {1}", "スコア\u00a0: 5"},
        {"LabelValue", "スコア: 5"}, {"{1} {0}", "5 スコア"},
        {"{0}", "スコア: 5"},
    };
    for (const auto& [format, shown] : cases) {
        UiServices services;
        services.text = [format](std::string_view) { return std::string(format); };
        const UiServices previous = SetUiServices(services);
        EXPECT_EQ(LabelledValue("スコア", "5"), shown) << format;
        SetUiServices(previous);
    }
}

} // namespace
} // namespace zt
