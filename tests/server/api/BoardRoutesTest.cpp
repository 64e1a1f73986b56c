#include "ApiFixture.h"

namespace zt::server::test {
namespace {

using platform::Json;
using platform::ToJsonText;

std::vector<std::pair<std::string, std::int64_t>> namesAndValues(const Json& rows) {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const Json& row : rows) {
        out.emplace_back(row["name"].get<std::string>(), row["value"].get<std::int64_t>());
    }
    return out;
}

TEST_F(ApiTest, AReportWithoutAReplayIsAcceptedKeptUnverifiedAndNeverRanked) {
    const Player player = SignUp("Mika");
    const Json body = {
        {"reports",
         Json::array(
             {{{"id", "aa01"}, {"mode", 1}, {"score", 500}, {"level", 4}, {"at", now - 10}},
              {{"id", "aa02"}, {"mode", 1}, {"score", 300}, {"level", 9}, {"at", now - 5}}})}};
    for (int send = 0; send < 3; ++send) {
        const HttpResponse answer = Send("POST", "/v1/scores", ToJsonText(body), player.token);
        ASSERT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(Answer(answer)["accepted"], Json::array({"aa01", "aa02"}));
    }
    const Json scores = Answer(Send("GET", "/v1/boards/1/score", "", player.token));
    EXPECT_EQ(scores["top"], Json::array());
    EXPECT_EQ(scores["me"], Json());
    const Json games = Answer(Send("GET", "/v1/games", "", player.token))["games"];
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0]["id"], "aa02");
    EXPECT_EQ(games[0]["status"], "unverified");
    EXPECT_EQ(games[0]["reason"], "no_replay");
}

TEST_F(ApiTest, BoardsForTodayThisWeekAndAllTime) {
    const Player mika = SignUp("Mika");
    const Player kai = SignUp("Kai");
    const Player ana = SignUp("Ana");
    Report(mika, "a1", 0, 5000, 10, now - 20 * kDay); // all time only
    Report(kai, "b1", 0, 3000, 8, now - 2 * kDay);    // Tuesday: this week
    Report(ana, "c1", 0, 1000, 3, now - 60);          // today
    Report(mika, "a2", 0, 800, 2, now - 30);          // today, below her best

    struct Case {
        std::string period;
        std::int64_t start;
        std::vector<std::pair<std::string, std::int64_t>> top;
    };
    const std::int64_t today = kThursdayNoon - 12 * 3600;
    const Case cases[] = {
        {"today", today, {{"Ana", 1000}, {"Mika", 800}}},
        {"week", today - 3 * kDay, {{"Kai", 3000}, {"Ana", 1000}, {"Mika", 800}}},
        {"all", 0, {{"Mika", 5000}, {"Kai", 3000}, {"Ana", 1000}}},
    };
    for (const Case& c : cases) {
        const HttpResponse answer = Send("GET", "/v1/boards/0/score?period=" + c.period);
        ASSERT_EQ(answer.status, 200) << answer.body;
        const Json board = Answer(answer);
        EXPECT_EQ(
            board["board"],
            Json({{"mode", 0}, {"value", "score"}, {"period", c.period}, {"start", c.start}}));
        EXPECT_EQ(namesAndValues(board["top"]), c.top) << c.period;
        EXPECT_FALSE(board.contains("me")) << "no token, no me";
        EXPECT_FALSE(board.contains("around"));
    }
    // Other ways of playing are boards of their own.
    EXPECT_TRUE(Answer(Send("GET", "/v1/boards/2/score"))["top"].empty());
    // The next Monday starts a new week.
    now += 4 * kDay;
    EXPECT_TRUE(Answer(Send("GET", "/v1/boards/0/score?period=week"))["top"].empty());
}

TEST_F(ApiTest, MeAndAroundComeWithAToken) {
    std::vector<Player> players;
    for (int i = 0; i < 9; ++i) {
        players.push_back(SignUp("P" + std::to_string(i)));
        Report(players.back(), "d" + std::to_string(i), 2, 100 * (i + 1), 1, now - 100);
    }
    // P4 has 500: rank 5 of 9 (P8 900 is first).
    const HttpResponse answer =
        Send("GET", "/v1/boards/2/score?top=2&around=2", "", players[4].token);
    ASSERT_EQ(answer.status, 200) << answer.body;
    const Json board = Answer(answer);
    EXPECT_EQ(namesAndValues(board["top"]),
              (std::vector<std::pair<std::string, std::int64_t>>{{"P8", 900}, {"P7", 800}}));
    EXPECT_EQ(board["me"], Json({{"rank", 5}, {"name", "P4"}, {"value", 500}, {"me", true}}));
    std::vector<std::int64_t> ranks;
    for (const Json& row : board["around"]) {
        ranks.push_back(row["rank"]);
        EXPECT_EQ(row["me"], row["name"] == "P4");
    }
    EXPECT_EQ(ranks, (std::vector<std::int64_t>{3, 4, 5, 6, 7}));

    const Player newcomer = SignUp("New");
    const Json empty = Answer(Send("GET", "/v1/boards/2/score", "", newcomer.token));
    EXPECT_TRUE(empty["me"].is_null());
    EXPECT_EQ(empty["around"], Json::array());
    EXPECT_EQ(empty["top"].size(), 9u);
}

TEST_F(ApiTest, BoardQueriesOutsideTheirRangesAreRefused) {
    struct Case {
        std::string path;
        int status;
    };
    const Case cases[] = {
        {"/v1/boards/0/score?top=100&around=10", 200},
        {"/v1/boards/3/score", 404},
        {"/v1/boards/-1/score", 404},
        {"/v1/boards/00/score", 404},
        {"/v1/boards/0/coins", 404},
        {"/v1/boards/0/score?period=month", 400},
        {"/v1/boards/0/score?top=0", 400},
        {"/v1/boards/0/score?top=101", 400},
        {"/v1/boards/0/score?top=ten", 400},
        {"/v1/boards/0/score?around=11", 400},
        {"/v1/boards/0/score?around=-1", 400},
        {"/v1/boards/0/score?top=99999999999999999999", 400},
    };
    for (const Case& c : cases) {
        const HttpResponse answer = Send("GET", c.path);
        EXPECT_EQ(answer.status, c.status) << c.path << ": " << answer.body;
        if (c.status != 200) {
            EXPECT_TRUE(Answer(answer).contains("message")) << c.path;
        }
    }
}

} // namespace
} // namespace zt::server::test
