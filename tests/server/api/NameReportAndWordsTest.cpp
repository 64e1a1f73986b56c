// Keeping the boards' names fit: a player reports another's name (once counts once), and names
// holding a word of the deployment's list are refused at sign-up and at a change of name.

#include "ApiFixture.h"
#include "server/api/NameWords.h"

#include <gtest/gtest.h>

namespace zt::server::test {
namespace {

using platform::Json;

TEST_F(ApiTest, ANameReportIsKeptOncePerReporterAndRefusedWhenItNamesNoOtherAccount) {
    const Player mika = SignUp("Mika");
    const Player kai = SignUp("Kai");
    const auto report = [&](const Json& body, const std::string& token) {
        return Send("POST", "/v1/reports/name", platform::ToJsonText(body), token).status;
    };
    struct Case {
        const char* name;
        Json body;
        std::string token;
        int status;
    };
    const Case cases[] = {
        {"a report of another player", {{"accountId", kai.id}}, mika.token, 200},
        {"the same report again", {{"accountId", kai.id}}, mika.token, 200},
        {"without a token", {{"accountId", kai.id}}, "", 401},
        {"of oneself", {{"accountId", mika.id}}, mika.token, 400},
        {"of no account", {{"accountId", kai.id + 100}}, mika.token, 404},
        {"an id that is not a number", {{"accountId", "kai"}}, mika.token, 400},
        {"no id", Json::object(), mika.token, 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report(c.body, c.token), c.status) << c.name;
    }
    const StoreResult<std::vector<NameReport>> kept = inspector->NameReports(10);
    ASSERT_TRUE(std::holds_alternative<std::vector<NameReport>>(kept));
    const std::vector<NameReport>& reports = std::get<std::vector<NameReport>>(kept);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reporterId, mika.id);
    EXPECT_EQ(reports[0].accountId, kai.id);
    EXPECT_EQ(reports[0].at, now);
}

TEST(NameWords, TheListIsReadInLowerCaseWithoutCommentsOrBlankLines) {
    EXPECT_EQ(LoadNameWords(ZT_TEST_NAME_WORDS), (std::vector<std::string>{"grumble", "zorp"}));
    EXPECT_EQ(LoadNameWords("no-such-list.txt"), std::nullopt);
}

TEST_F(ApiTest, ANameHoldingAListedWordInAnyCaseIsRefused) {
    context->settings.nameWords =
        LoadNameWords(ZT_TEST_NAME_WORDS).value_or(std::vector<std::string>());
    const std::string refusal = "the name holds a word that is not allowed on the boards";
    for (const char* name : {"Grumble", "xxGRUMBLExx", "ZoRp 7"}) {
        const HttpResponse answer =
            Send("POST", "/v1/accounts", platform::ToJsonText({{"name", name}}));
        EXPECT_EQ(answer.status, 400) << name;
        EXPECT_EQ(Answer(answer).value("message", ""), refusal) << name;
    }
    const Player mika = SignUp("Grum Ble");
    EXPECT_EQ(mika.name, "Grum Ble");
    const HttpResponse renamed =
        Send("PUT", "/v1/me/name", platform::ToJsonText({{"name", "zorpy"}}), mika.token);
    EXPECT_EQ(renamed.status, 400);
    EXPECT_EQ(Answer(renamed).value("message", ""), refusal);
}

} // namespace
} // namespace zt::server::test
