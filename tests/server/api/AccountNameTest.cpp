#include "server/api/AccountName.h"

#include <gtest/gtest.h>

namespace zt::server {
namespace {

TEST(AccountName, FollowsTheRuleOfTheBoards) {
    struct Case {
        std::string name;
        bool usable;
    };
    const Case cases[] = {
        {"Mika", true},
        {"a", true},
        {"Kai_2-b.c d", true},
        {"sixteen letters!", false},  // '!' is not a name character
        {"abcdefghijklmnop", true},   // 16
        {"abcdefghijklmnopq", false}, // 17
        {"ÄÖÜäöüßéèçñåøæ ŁŻ", false}, // 17 code points, though most are 2 bytes
        {"ÄÖÜäöüßéèçñåøæŁŻ", true},   // 16 code points
        {"ミカ", true},
        {"张伟", true},
        {"Михаил", true},
        {"محمد", true},
        {"", false},
        {" Mika", false},
        {"Mika ", false},
        {"Mi  ka", true},
        {"Mi\tka", false},
        {"Mi\nka", false},
        {std::string("Mi\0ka", 5), false},
        {"Mi\x7fka", false},
        {"Mi\xc2\x85ka", false},         // NEL, a C1 control
        {"Mi\xc2\xa0ka", false},         // no-break space
        {"Mi\xe2\x80\x8bka", false},     // zero-width space
        {"Mi\xe2\x80\xaeka", false},     // right-to-left override
        {"Mi\xef\xbb\xbfka", false},     // byte order mark
        {"Mika\xf0\x9f\x98\x80", false}, // an emoji
        {"Mi\xee\x80\x80ka", false},     // private use
        {"Mi\xc3ka", false},             // broken UTF-8
        {"Mi\xc0\xafka", false},         // overlong '/'
        {"Mi\xed\xa0\x80ka", false},     // a surrogate
        {"<script>", false},
        {"Robert'); DROP", false},
        {"x DROP TABLE--", true}, // only letters, spaces and dashes: stored as text
        {std::string(10000, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckAccountName(c.name).empty(), c.usable) << '"' << c.name << '"';
    }
    EXPECT_EQ(CheckAccountName(std::string(10000, 'a')), "the name is longer than 16 characters");
}

} // namespace
} // namespace zt::server
