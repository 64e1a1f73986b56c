#include "ApiFixture.h"
#include "server/api/TransferCode.h"

namespace zt::server::test {
namespace {

using platform::Json;
using platform::ToJsonText;

TEST_F(ApiTest, SignInGivesATokenThatNamesTheAccountAndStoresOnlyItsHash) {
    const Player named = SignUp("Mika");
    EXPECT_EQ(named.name, "Mika");
    ASSERT_EQ(named.token.size(), 64u);
    EXPECT_EQ(named.token.find_first_not_of("0123456789abcdef"), std::string::npos);

    const Player unnamed = SignUp();
    EXPECT_EQ(unnamed.name, "Player " + std::to_string(unnamed.id));
    EXPECT_NE(unnamed.token, named.token);

    const HttpResponse me = Send("GET", "/v1/me", "", named.token);
    ASSERT_EQ(me.status, 200) << me.body;
    EXPECT_EQ(Answer(me)["account"], Json({{"id", named.id}, {"name", "Mika"}}));
    // The store looks the token up by its hash: the token itself opens nothing there.
    const auto byToken = inspector->AccountByToken(named.token);
    ASSERT_TRUE(std::holds_alternative<std::optional<Account>>(byToken));
    EXPECT_FALSE(std::get<std::optional<Account>>(byToken).has_value());
}

TEST_F(ApiTest, ANameChangeShowsOnTheAccountAndABadNameChangesNothing) {
    const Player player = SignUp("Mika");
    const HttpResponse renamed =
        Send("PUT", "/v1/me/name", ToJsonText({{"name", "Kai.2 ü"}}), player.token);
    ASSERT_EQ(renamed.status, 200) << renamed.body;
    EXPECT_EQ(Answer(renamed)["account"]["name"], "Kai.2 ü");

    const HttpResponse refused =
        Send("PUT", "/v1/me/name", ToJsonText({{"name", " Kai"}}), player.token);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(Answer(refused)["error"], "bad_request");
    EXPECT_EQ(Answer(refused)["message"], "the name starts or ends with a space");
    EXPECT_EQ(Answer(Send("GET", "/v1/me", "", player.token))["account"]["name"], "Kai.2 ü");

    EXPECT_EQ(Send("POST", "/v1/accounts", ToJsonText({{"name", "a\tb"}})).status, 400);
}

TEST_F(ApiTest, ATransferCodeMovesTheAccountOnceAndOnlyForTenMinutes) {
    const Player phone = SignUp("Mika");
    Report(phone, "0f8fad5b-d9cb-469f-a165-70867728950e", 0, 900, 7, now - 60);
    ASSERT_EQ(Send("POST", "/v1/achievements",
                   ToJsonText({{"unlocks", Json::array({{{"index", 3}, {"at", now - 90}}})}}),
                   phone.token)
                  .status,
              200);

    const HttpResponse made = Send("POST", "/v1/me/transfer-code", "", phone.token);
    ASSERT_EQ(made.status, 201) << made.body;
    const std::string code = Answer(made)["code"];
    EXPECT_EQ(Answer(made)["expiresIn"], 600);
    ASSERT_EQ(code.size(), 9u);
    EXPECT_EQ(code[4], '-');
    EXPECT_TRUE(NormalTransferCode(code).has_value()) << code;

    // Typed on the other device in lower case without the dash.
    std::string typed = code.substr(0, 4) + code.substr(5);
    for (char& c : typed) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const HttpResponse moved = Send("POST", "/v1/transfer", ToJsonText({{"code", typed}}));
    ASSERT_EQ(moved.status, 200) << moved.body;
    const std::string tabletToken = Answer(moved)["token"];
    EXPECT_EQ(Answer(moved)["account"]["id"], phone.id);
    EXPECT_NE(tabletToken, phone.token);

    // The new token plays as the same player: its best score and its achievements.
    const Json board = Answer(Send("GET", "/v1/boards/0/score", "", tabletToken));
    EXPECT_EQ(board["me"]["value"], 900);
    EXPECT_EQ(board["me"]["me"], true);
    const Json unlocks = Answer(Send("GET", "/v1/achievements", "", tabletToken));
    EXPECT_EQ(unlocks["achievements"], Json::array({{{"index", 3}, {"at", now - 90}}}));
    // And the old one still does.
    EXPECT_EQ(Send("GET", "/v1/me", "", phone.token).status, 200);

    const HttpResponse again = Send("POST", "/v1/transfer", ToJsonText({{"code", code}}));
    EXPECT_EQ(again.status, 404);
    EXPECT_EQ(Answer(again)["error"], "not_found");

    const std::string late = Answer(Send("POST", "/v1/me/transfer-code", "", phone.token))["code"];
    now += 601;
    EXPECT_EQ(Send("POST", "/v1/transfer", ToJsonText({{"code", late}})).status, 404);
}

TEST(TransferCode, IsEightCharactersOfTheAlphabetAndReadsLeniently) {
    for (int i = 0; i < 50; ++i) {
        const std::optional<std::string> code = NewTransferCode();
        ASSERT_TRUE(code);
        ASSERT_EQ(code->size(), 9u);
        EXPECT_EQ(NormalTransferCode(*code), code->substr(0, 4) + code->substr(5));
    }
    EXPECT_EQ(NormalTransferCode("abcd 2345"), "ABCD2345");
    EXPECT_EQ(NormalTransferCode("ABCD2345"), "ABCD2345");
    for (const char* bad : {"", "ABCD-234", "ABCD-23456", "ABCD-2340", "ABCO-2345", "AB-CD2345",
                            "ABCD--2345", "ABCD-2345 ", "ÄBCD-2345"}) {
        EXPECT_FALSE(NormalTransferCode(bad)) << bad;
    }
}

} // namespace
} // namespace zt::server::test
