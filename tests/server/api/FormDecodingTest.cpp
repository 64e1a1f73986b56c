// The form decoder reads back what the game's encoder writes and refuses, whole, any body that
// is not plainly a list of name=value pairs.

#include "server/api/FormDecoding.h"

#include "platform/FormEncoding.h"

#include <gtest/gtest.h>

namespace zt::server {
namespace {

struct DecodeCase {
    const char* name;
    std::string body;
    bool ok;
    FormPairs expected = {};
};

TEST(DecodeForm, ReadsStrictlyAndRefusesWhole) {
    const DecodeCase cases[] = {
        {"the empty body", "", true, {}},
        {"pairs in order", "b=2&a=1", true, {{"b", "2"}, {"a", "1"}}},
        {"an empty value", "a=&b=1", true, {{"a", ""}, {"b", "1"}}},
        {"escapes of either case", "k=%41%2b%2F", true, {{"k", "A+/"}}},
        {"a plus is a space", "k=a+b%20c", true, {{"k", "a b c"}}},
        {"an escaped separator stays text", "a%26b=c%3Dd", true, {{"a&b", "c=d"}}},
        {"an equals sign inside a value", "k=a=b", true, {{"k", "a=b"}}},
        {"bytes of UTF-8", "n=%C3%A9", true, {{"n", "\xc3\xa9"}}},
        {"a NUL byte", "n=%00", true, {{"n", std::string(1, '\0')}}},
        {"a name given twice", "a=1&a=2", false},
        {"a name given twice, once escaped", "a=1&%61=2", false},
        {"a pair without =", "a=1&b", false},
        {"an empty pair", "a=1&&b=2", false},
        {"a trailing &", "a=1&", false},
        {"a leading &", "&a=1", false},
        {"no name", "=1", false},
        {"a % at the end", "a=1%", false},
        {"one hex digit", "a=%4", false},
        {"a hex digit that is none", "a=%4G", false},
        {"a broken escape in the name", "%zz=1", false},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = DecodeForm(c.body);
        ASSERT_EQ(std::holds_alternative<FormPairs>(decoded), c.ok);
        if (c.ok) {
            EXPECT_EQ(std::get<FormPairs>(decoded), c.expected);
        }
    }
}

TEST(DecodeForm, RefusesMorePairsThanTheBound) {
    std::string body = "f0=0";
    for (int i = 1; i < 4; ++i) {
        body += "&f" + std::to_string(i) + "=" + std::to_string(i);
    }
    EXPECT_TRUE(std::holds_alternative<FormPairs>(DecodeForm(body, 4)));
    EXPECT_TRUE(std::holds_alternative<FormError>(DecodeForm(body + "&f4=4", 4)));
}

// Every byte the game's encoder can be given comes back as it was.
TEST(DecodeForm, ReadsBackTheGamesOwnEncoding) {
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    const platform::FormFields fields = {{"device_id", "0123456789abcdef0123456789abcdef"},
                                         {"a b+c&d=e%f", everyByte},
                                         {"empty", ""},
                                         {"red", "-Infinity"}};
    auto decoded = DecodeForm(platform::EncodeForm(fields));
    ASSERT_TRUE(std::holds_alternative<FormPairs>(decoded));
    EXPECT_EQ(std::get<FormPairs>(decoded), fields);
}

} // namespace
} // namespace zt::server
