// The submission limits: token buckets per account and per address, refilled evenly, charged
// only for a send that passes, and through the routes as 429 with Retry-After.

#include "server/api/SubmissionLimits.h"

#include "ApiFixture.h"

#include <gtest/gtest.h>

namespace zt::server {
namespace {

struct LimitCase {
    const char* name;
    SubmissionRates rates;
    int burst; // sends from address "a" with account "k" at time 100 first
    const char* address;
    const char* account;
    double at;
    std::optional<std::int64_t> wait;
};

constexpr SubmissionRates kDefaults{30, 120};

const LimitCase kLimitCases[] = {
    {"an account's 30th send in a minute passes", kDefaults, 29, "a", "k", 100, std::nullopt},
    {"its 31st waits two seconds (30 a minute)", kDefaults, 30, "a", "k", 100, 2},
    {"a second later it waits one more", kDefaults, 30, "a", "k", 101, 1},
    {"two seconds later one passes", kDefaults, 30, "a", "k", 102, std::nullopt},
    {"another account on the address passes", kDefaults, 30, "a", "k2", 100, std::nullopt},
    {"a send without a token counts by address only", kDefaults, 30, "a", "", 100, std::nullopt},
    {"the address's 121st send waits", {0, 120}, 120, "a", "k", 100, 1},
    {"another address passes", {0, 120}, 120, "b", "k", 100, std::nullopt},
    {"the account's limit holds across addresses", kDefaults, 30, "b", "k", 100, 2},
    {"0 is no limit", {0, 0}, 1000, "a", "k", 100, std::nullopt},
    {"a clock that goes back refills nothing", kDefaults, 30, "a", "k", 50, 2},
};

TEST(SubmissionLimits, EachCaseWaitsAsLong) {
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.name);
        SubmissionLimits limits(c.rates);
        for (int i = 0; i < c.burst; ++i) {
            ASSERT_EQ(limits.Take("a", "k", 100), std::nullopt) << "send " << i;
        }
        EXPECT_EQ(limits.Take(c.address, c.account, c.at), c.wait);
    }
}

TEST(SubmissionLimits, ARefusedSendChargesNeitherBucket) {
    SubmissionLimits limits({1, 3});
    EXPECT_EQ(limits.Take("a", "k", 0), std::nullopt);
    // The account is out: these are refused and leave the address's two sends untouched.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(limits.Take("a", "k", 0), std::nullopt);
    }
    EXPECT_EQ(limits.Take("a", "k2", 0), std::nullopt);
    EXPECT_EQ(limits.Take("a", "k3", 0), std::nullopt);
    EXPECT_NE(limits.Take("a", "k4", 0), std::nullopt);
}

} // namespace
} // namespace zt::server

namespace zt::server::test {
namespace {

std::string scoresBody(int index) {
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-0000-0000-%012d", index);
    return platform::ToJsonText(
        {{"reports",
          platform::Json::array(
              {{{"id", id}, {"mode", 0}, {"score", 10}, {"level", 1}, {"at", kThursdayNoon}}})}});
}

std::string headerOf(const HttpResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

TEST_F(ApiTest, AnAccountPastItsSubmissionsIsToldWhenToSendAgain) {
    const Player mika = SignUp("Mika");
    const Player kai = SignUp("Kai");
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(Send("POST", "/v1/scores", scoresBody(i), mika.token).status, 200) << i;
    }
    const HttpResponse refused = Send("POST", "/v1/scores", scoresBody(30), mika.token);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(Answer(refused).value("error", ""), "rate_limited");
    EXPECT_EQ(headerOf(refused, "Retry-After"), "2");
    // The games route draws on the same bucket; reads and other players are not limited.
    EXPECT_EQ(Send("POST", "/v1/games", "{}", mika.token).status, 429);
    EXPECT_EQ(Send("GET", "/v1/games", "", mika.token).status, 200);
    EXPECT_EQ(Send("POST", "/v1/scores", scoresBody(31), kai.token).status, 200);
    now += 2;
    EXPECT_EQ(Send("POST", "/v1/scores", scoresBody(32), mika.token).status, 200);
}

TEST_F(ApiTest, AnAddressPastItsSubmissionsIsRefusedWhateverTheAccount) {
    const Player mika = SignUp("Mika");
    address = "192.0.2.7";
    for (int i = 0; i < 120; ++i) {
        ASSERT_EQ(Send("POST", "/v1/scores", scoresBody(i), "").status, 401) << i;
    }
    EXPECT_EQ(Send("POST", "/v1/scores", scoresBody(0), mika.token).status, 429);
    address = "192.0.2.8";
    EXPECT_EQ(Send("POST", "/v1/scores", scoresBody(0), mika.token).status, 200);
}

} // namespace
} // namespace zt::server::test
