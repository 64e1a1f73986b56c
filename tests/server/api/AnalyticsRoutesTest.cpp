// Analytics batches: the game's events are stored once per account and id however often a
// batch is sent, and a batch with any event the game could not have sent is refused whole.

#include "server/api/AnalyticsRoutes.h"

#include "PlayLogTestContext.h"
#include "platform/Json.h"
#include "server/api/Bearer.h"

#include <gtest/gtest.h>

namespace zt::server {
namespace {

using platform::Json;
using test::MakeRequest;
using test::PlayLogTestContext;

const std::string kToken(64, 'a');

// What AnalyticsManager::GameOverStatus sends for a hard game over at level 7.
Json gameOverEvents() {
    return Json::parse(R"({"events": [
        {"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "name": "GameOver_MoveHard",
         "params": {"score": 1234, "level": 7, "moves": 0, "coins": 40,
                    "Color0": 3, "Color1": 0, "Color2": 5, "Color3": 1}, "at": 1767225600},
        {"id": "7c9e6679-7425-40de-944b-e07fc1f90ae7", "name": "Level_MoveHard",
         "params": {"Level": "007"}, "at": 1767225600}]})");
}

HttpRequest post(const Json& body, bool withToken = false) {
    std::vector<std::pair<std::string, std::string>> headers = {
        {"content-type", "application/json"}};
    if (withToken) {
        headers.emplace_back("authorization", "Bearer " + kToken);
    }
    return MakeRequest("POST", "/v1/analytics", platform::ToJsonText(body), headers);
}

std::size_t storedEvents(PlayLogTestContext& test, std::int64_t account) {
    auto events = test.Db()->AnalyticsEvents(account, 1000);
    return std::holds_alternative<StoreError>(events)
               ? 0
               : std::get<std::vector<AnalyticsEvent>>(events).size();
}

// A context with one account, whose token the requests carry unless told otherwise.
struct WithAccount {
    WithAccount() {
        auto created = test.Db()->CreateAccount(SecretHash(kToken), "Mika", test.now);
        EXPECT_TRUE(std::holds_alternative<Account>(created));
        if (auto* made = std::get_if<Account>(&created)) {
            account = made->id;
        }
    }
    PlayLogTestContext test;
    std::int64_t account = 0;
};

TEST(AnalyticsRoutes, StoresABatchOncePerAccountAndId) {
    WithAccount mika;
    for (int send = 0; send < 2; ++send) {
        SCOPED_TRACE(send);
        const HttpResponse answer = mika.test.Send(post(gameOverEvents(), true));
        EXPECT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(answer.body, R"({"accepted":2})");
    }
    auto events = mika.test.Db()->AnalyticsEvents(mika.account, 10);
    ASSERT_TRUE(std::holds_alternative<std::vector<AnalyticsEvent>>(events));
    const auto& stored = std::get<std::vector<AnalyticsEvent>>(events);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "GameOver_MoveHard");
    EXPECT_EQ(stored[0].parametersJson,
              R"({"score":1234,"level":7,"moves":0,"coins":40,"Color0":3,"Color1":0,)"
              R"("Color2":5,"Color3":1})");
    EXPECT_EQ(stored[1].name, "Level_MoveHard");
    EXPECT_EQ(stored[1].parametersJson, R"({"Level":"007"})");
    EXPECT_EQ(stored[1].at, 1767225600);
}

// Events sent without a token belong to account 0, counted once per id like anyone's.
TEST(AnalyticsRoutes, StoresABatchWithoutATokenUnderAccountZero) {
    PlayLogTestContext test;
    for (int send = 0; send < 2; ++send) {
        const HttpResponse answer = test.Send(post(gameOverEvents()));
        EXPECT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(answer.body, R"({"accepted":2})");
    }
    EXPECT_EQ(storedEvents(test, 0), 2u);
}

TEST(AnalyticsRoutes, AWrongTokenIsRefusedRatherThanCountedAsNoAccount) {
    PlayLogTestContext test;
    EXPECT_EQ(test.Send(post(gameOverEvents(), true)).status, 401);
    EXPECT_EQ(storedEvents(test, 0), 0u);
}

Json oneEvent(const std::string& eventJson) {
    return Json::parse(R"({"events": [)" + eventJson + "]}");
}

Json events(int count) {
    Json batch = {{"events", Json::array()}};
    for (int i = 0; i < count; ++i) {
        batch["events"].push_back({{"id", "e" + std::to_string(i)},
                                   {"name", "Theme"},
                                   {"params", {{"Type", "White_1"}}},
                                   {"at", 1}});
    }
    return batch;
}

Json manyParameters(int count) {
    Json event = {
        {"id", "p"}, {"name", "GameOver_MoveEasy"}, {"params", Json::object()}, {"at", 1}};
    for (int i = 0; i < count; ++i) {
        event["params"]["p" + std::to_string(i)] = i;
    }
    return {{"events", {event}}};
}

struct BatchCase {
    const char* name;
    Json body;
    int status;
};

TEST(AnalyticsRoutes, RefusesABatchTheGameCouldNotHaveSent) {
    const std::string text64(64, 'x');
    const BatchCase cases[] = {
        {"100 events", events(100), 200},
        {"16 params", manyParameters(16), 200},
        {"a 64-character id and text",
         oneEvent(R"({"id": ")" + text64 +
                  R"(", "name": "ChangedLanguage", "params": {"Language": ")" + text64 +
                  R"("}, "at": 1})"),
         200},
        {"64 characters of Japanese count as 64",
         oneEvent(R"({"id": "j", "name": "ChangedLanguage", "params": {"Language": ")" +
                  [] {
                      std::string text;
                      for (int i = 0; i < 64; ++i) {
                          text += "\u65e5";
                      }
                      return text;
                  }() +
                  R"("}, "at": 1})"),
         200},
        {"no events", Json::parse(R"({"events": []})"), 400},
        {"101 events", events(101), 400},
        {"events not a list", Json::parse(R"({"events": {}})"), 400},
        {"no events key", Json::parse(R"({"event": []})"), 400},
        {"an unknown name", oneEvent(R"({"id": "1", "name": "Purchase", "params": {}, "at": 1})"),
         400},
        {"a name in another case",
         oneEvent(R"({"id": "1", "name": "theme", "params": {}, "at": 1})"), 400},
        {"no id", oneEvent(R"({"name": "Theme", "params": {}, "at": 1})"), 400},
        {"an empty id", oneEvent(R"({"id": "", "name": "Theme", "params": {}, "at": 1})"), 400},
        {"an id of 65 characters",
         oneEvent(R"({"id": ")" + text64 + R"(x", "name": "Theme", "params": {}, "at": 1})"), 400},
        {"a numeric id", oneEvent(R"({"id": 5, "name": "Theme", "params": {}, "at": 1})"), 400},
        {"17 params", manyParameters(17), 400},
        {"params a list", oneEvent(R"({"id": "1", "name": "Theme", "params": [], "at": 1})"), 400},
        {"no params", oneEvent(R"({"id": "1", "name": "Theme", "at": 1})"), 400},
        {"a fraction",
         oneEvent(R"({"id": "1", "name": "UsedItem_Hint", "params": {"count": 1.5}, "at": 1})"),
         400},
        {"an integer past 32 bits",
         oneEvent(
             R"({"id": "1", "name": "UsedItem_Hint", "params": {"count": 4294967296}, "at": 1})"),
         400},
        {"a boolean",
         oneEvent(R"({"id": "1", "name": "UsedItem_Hint", "params": {"count": true}, "at": 1})"),
         400},
        {"a nested object",
         oneEvent(R"({"id": "1", "name": "UsedItem_Hint", "params": {"count": {}}, "at": 1})"),
         400},
        {"a text of 65 characters",
         oneEvent(R"({"id": "1", "name": "Theme", "params": {"Type": ")" + text64 +
                  R"(x"}, "at": 1})"),
         400},
        {"no time", oneEvent(R"({"id": "1", "name": "Theme", "params": {}})"), 400},
        {"a time before 1970", oneEvent(R"({"id": "1", "name": "Theme", "params": {}, "at": -1})"),
         400},
        {"an event that is no object", oneEvent(R"("Theme")"), 400},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        WithAccount mika;
        const HttpResponse answer = mika.test.Send(post(c.body, true));
        EXPECT_EQ(answer.status, c.status) << answer.body;
        if (c.status != 200) {
            EXPECT_EQ(storedEvents(mika.test, mika.account), 0u);
        }
    }
}

TEST(AnalyticsRoutes, ABadEventAmongGoodOnesRefusesTheBatch) {
    WithAccount mika;
    Json batch = gameOverEvents();
    batch["events"].push_back({{"id", "x"}, {"name", "Unknown"}, {"params", {}}, {"at", 1}});
    const HttpResponse answer = mika.test.Send(post(batch, true));
    EXPECT_EQ(answer.status, 400);
    EXPECT_NE(answer.body.find("event 2"), std::string::npos) << answer.body;
    EXPECT_EQ(storedEvents(mika.test, mika.account), 0u);
}

} // namespace
} // namespace zt::server
