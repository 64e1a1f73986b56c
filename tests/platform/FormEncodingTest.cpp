// The form body of the play log's posts: the server splits it on "&" and "=", so every byte that
// could be taken for one, or that a form decoder reads otherwise ("+", "%"), must arrive escaped.

#include "platform/FormEncoding.h"

#include <gtest/gtest.h>
#include <string>

namespace zt::platform {
namespace {

struct FormCase {
    const char* name;
    FormFields fields;
    std::string expected;
};

TEST(EncodeForm, EscapesEveryByteButTheUnreservedOnes) {
    const FormCase cases[] = {
        {"the empty form", {}, ""},
        {"an empty value", {{"empty", ""}}, "empty="},
        {"an empty name", {{"", "x"}}, "=x"},
        {"pairs keep their order", {{"b", "2"}, {"a", "1"}, {"b", "3"}}, "b=2&a=1&b=3"},
        {"unreserved stay as they are", {{"AZaz09-._~", "AZaz09-._~"}}, "AZaz09-._~=AZaz09-._~"},
        {"the form's own separators", {{"a&b=c", "x&y=z"}}, "a%26b%3Dc=x%26y%3Dz"},
        {"a space is %20, a plus escaped", {{"a b", "1+1"}}, "a%20b=1%2B1"},
        {"reserved characters",
         {{"r", "%/?#[]@!$'()*,;:"}},
         "r=%25%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
        {"control bytes", {{"c", std::string("\t\n\0", 3)}}, "c=%09%0A%00"},
        // Each byte of a multi-byte character is escaped on its own, upper-case hex.
        {"UTF-8 bytes", {{"name", "\u00e9\u65e5"}}, "name=%C3%A9%E6%97%A5"},
        {"the highest byte", {{"b", "\xff"}}, "b=%FF"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeForm(c.fields), c.expected);
    }
}

} // namespace
} // namespace zt::platform
