#include "ApiFixture.h"

namespace zt::server::test {
namespace {

using platform::Json;
using platform::ToJsonText;

Json game(std::int64_t at, const std::string& replay = "eJyrrgUAAXUA+Q==") {
    return {{"id", "aa01"}, {"mode", 2},        {"score", 8}, {"level", 1},
            {"seed", 11},  {"daily", nullptr}, {"at", at},   {"replay", replay}};
}

TEST_F(ApiTest, AGameIsQueuedPendingOnceAndListedWithItsStatus) {
    const Player mika = SignUp("Mika");
    for (int send = 0; send < 2; ++send) {
        const HttpResponse answer = Send("POST", "/v1/games", ToJsonText(game(now)), mika.token);
        ASSERT_EQ(answer.status, 202) << answer.body;
        EXPECT_EQ(Answer(answer)["status"], "pending");
    }
    const Json games = Answer(Send("GET", "/v1/games", "", mika.token))["games"];
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["id"], "aa01");
    EXPECT_EQ(games[0]["seed"], 11);
    EXPECT_EQ(games[0]["daily"], Json());
    EXPECT_EQ(games[0]["status"], "pending");
    // Not ranked until a verifier proves it.
    EXPECT_EQ(Answer(Send("GET", "/v1/boards/2/score"))["top"], Json::array());
}

TEST_F(ApiTest, AGameThatIsNotOneIsRefusedWhole) {
    const Player mika = SignUp("Mika");
    Json daily = game(now);
    daily["daily"] = now / kDay + 5;
    Json noSeed = game(now);
    noSeed.erase("seed");
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    const std::vector<Case> cases = {
        {"a replay that is not base64", ToJsonText(game(now, "not base64!")), 400},
        {"no replay", ToJsonText(game(now, "")), 400},
        {"no seed", ToJsonText(noSeed), 400},
        {"a daily game of a day to come", ToJsonText(daily), 400},
        {"a replay over 256 KiB", ToJsonText(game(now, std::string(360 * 1024, 'A'))), 400},
        {"a body over 512 KiB", ToJsonText(game(now, std::string(600 * 1024, 'A'))), 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Send("POST", "/v1/games", c.body, mika.token).status, c.status);
    }
    EXPECT_EQ(Send("POST", "/v1/games", ToJsonText(game(now)), "").status, 401);
    EXPECT_EQ(Answer(Send("GET", "/v1/games", "", mika.token))["games"], Json::array());
}

} // namespace
} // namespace zt::server::test
