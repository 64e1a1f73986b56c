/*
 * Checks how numbers become text in a culture and how a culture is picked from locale names and
 * environment variables. The formatting tests pass table rows through CultureByName and then
 * FormatNumber, so a row covers the lookup of the name as well as the layout of the digits. The
 * two device tests start from cleared locale variables and set them one after another, so their
 * expectations depend on the assignments above them.
 */
#include "platform/NumberFormat.h"

#include "support/ScopedEnvironment.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>

namespace zt::platform {
namespace {

// A no-break space, so a result holding an ordinary space fails the comparison. Being a
// std::string, it lets the tables join it to literals with +.
const std::string kSpace = "\u00A0";

struct IntegerCase {
    const char* culture;
    std::int64_t number;
    std::string expected;
};

TEST(NumberFormat, GroupsDigitsAsEachCultureDoes) {
    // The last row is the smallest 64-bit value. Its magnitude is one more than the type's
    // maximum, so negating the number before splitting it into groups would overflow.
    const IntegerCase cases[] = {
        {"en-US", 1234567, "1,234,567"},
        {"de-DE", 1234567, "1.234.567"},
        {"fr-FR", 1234567, "1" + kSpace + "234" + kSpace + "567"},
        {"ru-RU", 1234567, "1" + kSpace + "234" + kSpace + "567"},
        {"ja-JP", 1234567, "1,234,567"},
        // A region that writes numbers unlike its language.
        {"pt-BR", 1234567, "1.234.567"},
        {"pt-PT", 1234567, "1" + kSpace + "234" + kSpace + "567"},
        {"de-CH", 1234567, "1\u2019234\u2019567"},
        {"es-MX", 1234567, "1,234,567"},
        // A region the table does not name falls back to its language.
        {"de-AT", 1234567, "1.234.567"},
        // POSIX locale names.
        {"de_DE.UTF-8@euro", 1234567, "1.234.567"},
        // Unknown and empty names format the invariant way.
        {"xx-YY", 1234567, "1,234,567"},
        {"", 1234567, "1,234,567"},
        // Where the groups start.
        {"de-DE", 0, "0"},
        {"de-DE", 999, "999"},
        {"de-DE", 1000, "1.000"},
        {"de-DE", -1000, "-1.000"},
        {"de-DE", 100000, "100.000"},
        {"en-US", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const IntegerCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.number, CultureByName(c.culture)), c.expected)
            << c.culture << " " << c.number;
    }
}

struct DecimalCase {
    const char* culture;
    double number;
    int decimals;
    std::string expected;
};

TEST(NumberFormat, WritesDecimalsAfterTheCulturesSeparator) {
    // Grouping has to follow rounding: 999.96 at one decimal becomes 1000.0, which needs a
    // separator that 999 did not. 2.5 is exact in binary, so it is a true tie.
    const DecimalCase cases[] = {
        {"en-US", 1234.5, 2, "1,234.50"},
        {"de-DE", 1234.5, 2, "1.234,50"},
        {"fr-FR", -1234567.891, 1, "-1" + kSpace + "234" + kSpace + "567,9"},
        {"de-DE", 999.96, 1, "1.000,0"}, // rounding carries into a new group
        {"de-DE", 2.5, 0, "2"},          // to nearest, ties to even
        {"en-US", -0.001, 2, "0.00"},    // no sign on a value that rounds to zero
        {"en-US", 1.0, -3, "1"},         // decimals below 0 count as none
    };
    for (const DecimalCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.number, c.decimals, CultureByName(c.culture)), c.expected)
            << c.culture << " " << c.number;
    }
    const NumberCulture en = CultureByName("en-US");
    EXPECT_EQ(FormatNumber(std::nan(""), 2, en), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), 2, en), "-Infinity");
}

TEST(NumberFormat, NormalisesLocaleNames) {
    // The second part is upper-cased as if it were a region and later parts are dropped, which is
    // why zh-Hant-TW gives zh-HANT.
    const std::map<std::string, std::string> cases = {
        {"de_DE.UTF-8", "de-DE"},
        {"pt_br", "pt-BR"},
        {"EN", "en"},
        {"sr_RS@latin", "sr-RS"},
        {"zh-Hant-TW", "zh-HANT"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"_DE", ""},
        {"de_", "de"},
        {"d e", ""},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(NormaliseCultureName(given), expected) << given;
    }
}

TEST(NumberFormat, DeviceCultureTakesTheFirstNumericVariableSet) {
    test::ScopedEnvironment env;
    env.ClearLocale();
    EXPECT_EQ(DeviceCulture(), CultureByName(""));
    env.Set("LANG", "en_US.UTF-8");
    // LANG stays set to en_US here, so de-DE shows that LC_NUMERIC outranks it.
    env.Set("LC_NUMERIC", "de_DE.UTF-8");
    EXPECT_EQ(DeviceCulture().name, "de-DE");
    env.Set("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(DeviceCulture().name, "fr-FR");
    env.Set("LC_ALL", ""); // empty counts as not set
    EXPECT_EQ(DeviceCulture().name, "de-DE");
}

TEST(NumberFormat, DeviceLanguagePrefersTheLanguageList) {
    test::ScopedEnvironment env;
    env.ClearLocale();
    EXPECT_EQ(DeviceLanguageCulture(), "");
    env.Set("LANG", "C.UTF-8");
    EXPECT_EQ(DeviceLanguageCulture(), "");
    env.Set("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(DeviceLanguageCulture(), "ko-KR");
    env.Set("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(DeviceLanguageCulture(), "ja-JP");
    // A colon-separated list whose first entry wins, even though LC_MESSAGES and LANG still hold
    // other languages.
    env.Set("LANGUAGE", "zh_TW:zh");
    EXPECT_EQ(DeviceLanguageCulture(), "zh-TW");
    // LC_NUMERIC decides numbers, never the language.
    env.Set("LANGUAGE", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    // LANG still holds ko_KR from above; if this variable counted, the result would be de-DE.
    env.Set("LC_NUMERIC", "de_DE.UTF-8");
    EXPECT_EQ(DeviceLanguageCulture(), "ko-KR");
}

} // namespace
} // namespace zt::platform
