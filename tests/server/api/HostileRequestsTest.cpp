#include "ApiFixture.h"
#include "persistence/CloudSave.h"

namespace zt::server::test {
namespace {

using platform::Json;
using platform::ToJsonText;

std::string scores(Json report) {
    return ToJsonText({{"reports", Json::array({std::move(report)})}});
}

Json goodReport(std::int64_t at) {
    return {{"id", "c0ffee"}, {"mode", 0}, {"score", 10}, {"level", 2}, {"at", at}};
}

Json with(Json object, const std::string& key, Json value) {
    object[key] = std::move(value);
    return object;
}

std::string nested(int depth) {
    return "{\"reports\":" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

// Every request here is refused with a clear error, and none of them changes what is stored:
// the players' accounts, boards, achievements and saves read the same before and after.
TEST_F(ApiTest, HostileRequestsAreRefusedAndChangeNothing) {
    const Player mika = SignUp("Mika");
    const Player kai = SignUp("Kai");
    Report(mika, "a1", 0, 700, 5, now - 100);
    ASSERT_EQ(Send("POST", "/v1/achievements",
                   ToJsonText({{"unlocks", Json::array({{{"index", 1}, {"at", now - 9}}})}}),
                   mika.token)
                  .status,
              200);
    CloudRecords save;
    save.playedAt = now - 7;
    const Json saveBody = {{"settings", ToJson(save.settings)},
                           {"bestScores", ToJson(save.bestScores)},
                           {"game", nullptr},
                           {"playedAt", save.playedAt}};
    ASSERT_EQ(Send("PUT", "/v1/save", ToJsonText(saveBody), mika.token).status, 200);
    const auto snapshot = [&] {
        return Json::array({Answer(Send("GET", "/v1/me", "", mika.token)),
                            Answer(Send("GET", "/v1/me", "", kai.token)),
                            Answer(Send("GET", "/v1/boards/0/score", "", mika.token)),
                            Answer(Send("GET", "/v1/boards/0/level?period=today", "", kai.token)),
                            Answer(Send("GET", "/v1/achievements", "", mika.token)),
                            Answer(Send("GET", "/v1/save", "", mika.token))});
    };
    const Json before = snapshot();

    const std::string mikaAuth = "Bearer " + mika.token;
    const std::string unknownToken = "Bearer " + std::string(64, 'a');
    const Json good = goodReport(now);
    const std::string bigName(10000, 'x');
    struct Case {
        std::string name;
        std::string method;
        std::string path;
        std::string body;
        std::string authorization;
        int status;
    };
    const Case cases[] = {
        {"bad JSON", "POST", "/v1/scores", "{\"reports\": [", mikaAuth, 400},
        {"JSON 100 levels deep", "POST", "/v1/scores", nested(100), mikaAuth, 400},
        {"a body over 64 KiB", "POST", "/v1/scores",
         scores(with(good, "id", std::string(70 * 1024, 'a'))), mikaAuth, 413},
        {"a save over 256 KiB", "PUT", "/v1/save",
         ToJsonText(with(saveBody, "pad", std::string(300 * 1024, ' '))), mikaAuth, 413},
        {"a body that is a list", "POST", "/v1/scores", "[1,2]", mikaAuth, 400},
        {"no token", "POST", "/v1/scores", scores(good), "", 401},
        {"an unknown token", "POST", "/v1/scores", scores(good), unknownToken, 401},
        {"a token in upper case", "GET", "/v1/save", "", "Bearer " + std::string(64, 'A'), 401},
        {"a short token", "GET", "/v1/me", "", "Bearer abc", 401},
        {"another scheme", "GET", "/v1/me", "", "Basic " + mika.token, 401},
        {"SQL for a token", "GET", "/v1/me", "", "Bearer ' OR '1'='1' --", 401},
        {"a token with no name change", "PUT", "/v1/me/name", "{\"name\":\"Evil\"}", unknownToken,
         401},
        {"no reports", "POST", "/v1/scores", "{\"reports\": []}", mikaAuth, 400},
        {"51 reports", "POST", "/v1/scores",
         ToJsonText({{"reports", Json(std::vector<Json>(51, good))}}), mikaAuth, 400},
        {"reports as an object", "POST", "/v1/scores", "{\"reports\": {}}", mikaAuth, 400},
        {"a score as text", "POST", "/v1/scores", scores(with(good, "score", "1234")), mikaAuth,
         400},
        {"a fractional mode", "POST", "/v1/scores", scores(with(good, "mode", 1.5)), mikaAuth, 400},
        {"mode 3", "POST", "/v1/scores", scores(with(good, "mode", 3)), mikaAuth, 400},
        {"a negative score", "POST", "/v1/scores", scores(with(good, "score", -1)), mikaAuth, 400},
        {"a score past 2^40", "POST", "/v1/scores",
         scores(with(good, "score", (std::int64_t{1} << 40) + 1)), mikaAuth, 400},
        {"a score of 1e30", "POST", "/v1/scores", scores(with(good, "score", 1e30)), mikaAuth, 400},
        {"a score past 64 bits", "POST", "/v1/scores",
         "{\"reports\":[{\"id\":\"c0ffee\",\"mode\":0,\"score\":99999999999999999999999,"
         "\"level\":2,\"at\":" +
             std::to_string(now) + "}]}",
         mikaAuth, 400},
        {"level 0", "POST", "/v1/scores", scores(with(good, "level", 0)), mikaAuth, 400},
        {"level 100001", "POST", "/v1/scores", scores(with(good, "level", 100001)), mikaAuth, 400},
        {"a game two days ahead", "POST", "/v1/scores", scores(with(good, "at", now + 2 * kDay)),
         mikaAuth, 400},
        {"a game 401 days ago", "POST", "/v1/scores", scores(with(good, "at", now - 401 * kDay)),
         mikaAuth, 400},
        {"a time past 64 bits", "POST", "/v1/scores",
         scores(with(good, "at", std::numeric_limits<std::uint64_t>::max())), mikaAuth, 400},
        {"SQL for a report id", "POST", "/v1/scores",
         scores(with(good, "id", "1'); DROP TABLE scores; --")), mikaAuth, 400},
        {"a report id of 65 characters", "POST", "/v1/scores",
         scores(with(good, "id", std::string(65, 'a'))), mikaAuth, 400},
        {"a good report after a bad one", "POST", "/v1/scores",
         ToJsonText({{"reports", Json::array({with(good, "score", 9999), with(good, "mode", 7)})}}),
         mikaAuth, 400},
        {"SQL for a name", "PUT", "/v1/me/name",
         ToJsonText({{"name", "'); DROP TABLE accounts; --"}}), mikaAuth, 400},
        {"a name of 10 000 characters", "PUT", "/v1/me/name", ToJsonText({{"name", bigName}}),
         mikaAuth, 400},
        {"a name as a number", "PUT", "/v1/me/name", "{\"name\": 42}", mikaAuth, 400},
        {"a new account with a 10 000 character name", "POST", "/v1/accounts",
         ToJsonText({{"name", bigName}}), "", 400},
        {"SQL for a transfer code", "POST", "/v1/transfer", ToJsonText({{"code", "' OR 1=1 --"}}),
         "", 404},
        {"a transfer code as a number", "POST", "/v1/transfer", "{\"code\": 12345678}", "", 400},
        {"SQL for a period", "GET", "/v1/boards/0/score?period=all'%20OR%201=1", "", mikaAuth, 400},
        {"SQL for a mode", "GET", "/v1/boards/0;DROP TABLE boards/score", "", mikaAuth, 404},
        {"an achievement past 29", "POST", "/v1/achievements",
         ToJsonText({{"unlocks", Json::array({{{"index", 30}, {"at", now}}})}}), mikaAuth, 400},
        {"a save whose record is a text", "PUT", "/v1/save",
         ToJsonText(with(saveBody, "settings", "DROP TABLE saves")), mikaAuth, 400},
        {"a save with a huge time", "PUT", "/v1/save", ToJsonText(with(saveBody, "playedAt", 1e30)),
         mikaAuth, 400},
    };
    for (const Case& c : cases) {
        const HttpResponse answer = SendAuthorized(c.method, c.path, c.body, c.authorization);
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body;
        const Json error = Answer(answer);
        EXPECT_TRUE(error.is_object() && error["error"].is_string() &&
                    error["message"].is_string() && !error["message"].empty())
            << c.name << ": " << answer.body;
        if (c.status == 401) {
            EXPECT_EQ(error["message"], "sign in with the account's token") << c.name;
        }
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ApiTest, SqlTextThatIsAUsableNameIsStoredAsText) {
    const Player player = SignUp("Mika");
    Report(player, "a1", 0, 700, 5, now - 100);
    for (const std::string name : {"x DROP TABLE--", "1 OR 1.1", "Robert_ --"}) {
        const HttpResponse answer =
            Send("PUT", "/v1/me/name", ToJsonText({{"name", name}}), player.token);
        ASSERT_EQ(answer.status, 200) << answer.body;
        const Json board = Answer(Send("GET", "/v1/boards/0/score"));
        ASSERT_EQ(board["top"].size(), 1u);
        EXPECT_EQ(board["top"][0]["name"], name);
        EXPECT_EQ(board["top"][0]["value"], 700);
    }
}

TEST_F(ApiTest, ATokenActsOnlyOnItsOwnAccountAndUnknownFieldsAreIgnored) {
    const Player mika = SignUp("Mika");
    const Player kai = SignUp("Kai");
    Report(mika, "a1", 0, 700, 5, now - 100);
    // Kai names Mika's account and report id in fields the server does not read.
    Json report = goodReport(now);
    report["id"] = "a1";
    report["score"] = 50;
    report["account"] = mika.id;
    report["extra"] = Json({{"deep", Json::array({1, 2, 3})}});
    const Json body = {{"reports", Json::array({report})}, {"accountId", mika.id}, {"v", 2}};
    const HttpResponse answer = Send("POST", "/v1/scores", ToJsonText(body), kai.token);
    ASSERT_EQ(answer.status, 200) << answer.body;

    // The report is Kai's own game, kept unverified; Mika's stays Mika's.
    const Json board = Answer(Send("GET", "/v1/boards/0/score"));
    ASSERT_EQ(board["top"].size(), 1u);
    EXPECT_EQ(board["top"][0]["name"], "Mika");
    EXPECT_EQ(board["top"][0]["value"], 700);
    const Json kais = Answer(Send("GET", "/v1/games", "", kai.token))["games"];
    ASSERT_EQ(kais.size(), 1u);
    EXPECT_EQ(kais[0]["score"], 50);
    EXPECT_EQ(Answer(Send("GET", "/v1/games", "", mika.token))["games"], Json::array());
    EXPECT_EQ(
        Send("PUT", "/v1/me/name", ToJsonText({{"name", "K"}, {"id", mika.id}}), kai.token).status,
        200);
    EXPECT_EQ(Answer(Send("GET", "/v1/me", "", mika.token))["account"]["name"], "Mika");
}

} // namespace
} // namespace zt::server::test
