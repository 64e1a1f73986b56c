#include "ApiFixture.h"
#include "persistence/CloudSave.h"

namespace zt::server::test {
namespace {

using platform::Json;
using platform::ToJsonText;

Json unlock(int index, std::int64_t at) {
    return {{"index", index}, {"at", at}};
}

TEST_F(ApiTest, AchievementsAreTheUnionOfEveryDeviceWithTheEarliestDate) {
    const Player player = SignUp("Mika");
    const auto post = [&](Json unlocks) {
        return Send("POST", "/v1/achievements", ToJsonText({{"unlocks", std::move(unlocks)}}),
                    player.token);
    };
    ASSERT_EQ(post(Json::array({unlock(3, now - 500), unlock(29, now - 400)})).status, 200);
    const HttpResponse second = post(Json::array({unlock(3, now - 900), unlock(0, now - 100)}));
    ASSERT_EQ(second.status, 200) << second.body;
    const Json expected =
        Json::array({unlock(0, now - 100), unlock(3, now - 900), unlock(29, now - 400)});
    EXPECT_EQ(Answer(second)["achievements"], expected);
    // A later date for one already held changes nothing.
    EXPECT_EQ(Answer(post(Json::array({unlock(3, now)})))["achievements"], expected);
    EXPECT_EQ(Answer(Send("GET", "/v1/achievements", "", player.token))["achievements"], expected);

    for (const Json& bad : {unlock(30, now), unlock(-1, now), unlock(2, now + 2 * kDay),
                            Json({{"index", 2}}), Json({{"index", "2"}, {"at", now}})}) {
        EXPECT_EQ(post(Json::array({unlock(5, now), bad})).status, 400) << bad.dump();
    }
    EXPECT_EQ(Answer(Send("GET", "/v1/achievements", "", player.token))["achievements"], expected);
}

CloudRecords played(std::int64_t at) {
    CloudRecords records;
    records.playedAt = at;
    return records;
}

Json saveBody(const CloudRecords& records) {
    return {{"settings", ToJson(records.settings)},
            {"bestScores", ToJson(records.bestScores)},
            {"game", records.game ? ToJson(*records.game) : Json()},
            {"playedAt", records.playedAt}};
}

TEST_F(ApiTest, CloudSavesFromTwoDevicesMerge) {
    const Player player = SignUp("Mika");
    EXPECT_EQ(Answer(Send("GET", "/v1/save", "", player.token)), Json({{"save", nullptr}}));

    CloudRecords phone = played(now - 3000);
    phone.bestScores.Best[0] = 900;
    phone.bestScores.Level[0] = 3;
    phone.settings.Achieve[4] = 1;
    phone.settings.Coin = 50;
    const HttpResponse first = Send("PUT", "/v1/save", ToJsonText(saveBody(phone)), player.token);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(Answer(first)["save"]["revision"], 1);

    CloudRecords tablet = played(now - 100); // played last: its coins win
    tablet.bestScores.Best[0] = 400;
    tablet.bestScores.Level[0] = 8;
    tablet.settings.Achieve[7] = 0;
    tablet.settings.Coin = 20;
    const HttpResponse second = Send("PUT", "/v1/save", ToJsonText(saveBody(tablet)), player.token);
    ASSERT_EQ(second.status, 200) << second.body;

    const CloudRecords merged = MergeCloudRecords(phone, tablet);
    Json expected = saveBody(merged);
    expected["revision"] = 2;
    EXPECT_EQ(Answer(second)["save"], expected);
    EXPECT_EQ(Answer(second)["save"]["bestScores"]["Best"][0], 900);
    EXPECT_EQ(Answer(Send("GET", "/v1/save", "", player.token))["save"], expected);
}

TEST_F(ApiTest, ARefusedRecordIsAnsweredWithItsReasonAndNothingIsStored) {
    const Player player = SignUp("Mika");
    CloudRecords kept = played(now - 50);
    kept.bestScores.Best[1] = 70;
    ASSERT_EQ(Send("PUT", "/v1/save", ToJsonText(saveBody(kept)), player.token).status, 200);

    CloudRecords good = played(now);
    struct Case {
        std::string name;
        Json body;
        std::string message;
    };
    Json negative = saveBody(good);
    negative["bestScores"]["Best"][0] = -5;
    Json theme = saveBody(good);
    theme["settings"]["SkinId"] = 9;
    Json notARecord = saveBody(good);
    notARecord["settings"] = Json({{"Coin", 3}});
    Json gameText = saveBody(good);
    gameText["game"] = "in progress";
    Json noTime = saveBody(good);
    noTime.erase("playedAt");
    const Case cases[] = {
        {"negative score", negative, "the best scores hold a negative score or level"},
        {"unknown theme", theme, "the settings name no theme of the game"},
        {"not a record", notARecord, "the settings is not that record"},
        {"game as text", gameText, "game must be an object or null"},
        {"no time", noTime, "playedAt is missing"},
    };
    for (const Case& c : cases) {
        const HttpResponse answer = Send("PUT", "/v1/save", ToJsonText(c.body), player.token);
        EXPECT_EQ(answer.status, 400) << c.name;
        EXPECT_EQ(Answer(answer)["message"], c.message) << c.name;
    }
    const Json stored = Answer(Send("GET", "/v1/save", "", player.token))["save"];
    EXPECT_EQ(stored["revision"], 1);
    EXPECT_EQ(stored["bestScores"]["Best"][1], 70);
    EXPECT_EQ(stored["playedAt"], now - 50);
}

} // namespace
} // namespace zt::server::test
