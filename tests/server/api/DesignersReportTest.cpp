// The designers' figures over a small play log whose answers are known: three games, the levels
// they reached, the moves their levels took, and the days they ended on.

#include "server/api/DesignersReport.h"

#include "PlayLogTestContext.h"
#include "platform/Json.h"
#include "server/api/PlayLogPages.h"

#include <gtest/gtest.h>

namespace zt::server {
namespace {

using platform::Json;
using test::PlayLogTestContext;

constexpr std::int64_t kDay = 20454; // 2026-01-01
constexpr std::int64_t kAt = kDay * 86400;

std::vector<std::pair<std::string, std::string>> game(const std::string& device, int type, int mode,
                                                      int level) {
    return {{"play_type", std::to_string(type)},
            {"play_mode", std::to_string(mode)},
            {"level", std::to_string(level)},
            {"score", "100"},
            {"device_id", device},
            {"start_time", "1767225000"}};
}

std::vector<std::pair<std::string, std::string>> level(const std::string& device, int number,
                                                       int moves) {
    return {{"device_id", device},
            {"start_time", "1767225000"},
            {"level", std::to_string(number)},
            {"level_moves", std::to_string(moves)}};
}

const std::string kA(32, 'a');
const std::string kB(32, 'b');
const std::string kC(32, 'c');
const std::string kStranger(32, 'd');

void addFixture(PlayLogTestContext& test) {
    // Two easy games (levels 3 and 5) on the first day, a time game (level 3) on the third.
    test.AddRow(PlayLogTable::Play, game(kA, 0, 0, 3), kAt + 100);
    test.AddRow(PlayLogTable::Play, game(kB, 0, 0, 5), kAt + 200);
    test.AddRow(PlayLogTable::Play, game(kC, 0, 1, 3), kAt + 2 * 86400);
    // Level 1 took 10 and 20 moves in the easy games; B's level 2 took 7.
    test.AddRow(PlayLogTable::PlayLevel, level(kA, 1, 10), kAt + 50);
    test.AddRow(PlayLogTable::PlayLevel, level(kB, 1, 20), kAt + 60);
    test.AddRow(PlayLogTable::PlayLevel, level(kB, 2, 7), kAt + 70);
    // The same level in detail counts once; a level only in detail counts too.
    test.AddRow(PlayLogTable::PlayDetail, level(kB, 2, 7), kAt + 70);
    test.AddRow(PlayLogTable::PlayDetail, level(kC, 1, 30), kAt + 2 * 86400 - 10);
    // A level of a game whose per-game record never came is "other".
    test.AddRow(PlayLogTable::PlayLevel, level(kStranger, 1, 99), kAt + 80);
    // Outside the range.
    test.AddRow(PlayLogTable::Play, game(kA, 1, 0, 9), kAt - 1);
    test.AddRow(PlayLogTable::Play, game(kA, 1, 0, 9), kAt + 3 * 86400);
}

Json report(PlayLogTestContext& test, DayRange range, std::size_t maxRows = kReportMaxRows) {
    auto made = DesignersReport(*test.Db(), range, maxRows);
    if (auto* error = std::get_if<StoreError>(&made)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<Json>(made);
}

TEST(DesignersReport, CountsTheFixturesGamesLevelsAndDays) {
    PlayLogTestContext test;
    addFixture(test);
    const Json figures = report(test, {kDay, kDay + 2});

    EXPECT_EQ(figures["from"], "2026-01-01");
    EXPECT_EQ(figures["to"], "2026-01-03");
    EXPECT_EQ(figures["cut"], false);
    EXPECT_EQ(figures["games"], 3);
    EXPECT_EQ(figures["gamesPerDay"],
              Json::parse(R"([{"day": "2026-01-01", "games": 2}, {"day": "2026-01-02", "games": 0},
                              {"day": "2026-01-03", "games": 1}])"));

    const Json& modes = figures["modes"];
    ASSERT_EQ(modes.size(), 4u);
    const Json& easy = modes[0];
    EXPECT_EQ(easy["name"], "moves-easy");
    EXPECT_EQ(easy["games"], 2);
    EXPECT_EQ(easy["meanLevel"], 4.0);
    EXPECT_EQ(easy["levelReached"],
              Json::parse(R"([{"level": 3, "games": 1}, {"level": 5, "games": 1}])"));
    EXPECT_EQ(easy["movesPerLevel"], Json::parse(R"([
        {"level": 1, "games": 2, "p10": 11.0, "median": 15.0, "p90": 19.0},
        {"level": 2, "games": 1, "p10": 7.0, "median": 7.0, "p90": 7.0}])"));

    EXPECT_EQ(modes[1]["name"], "moves-hard");
    EXPECT_EQ(modes[1]["games"], 0);
    EXPECT_EQ(modes[1]["levelReached"], Json::array());

    const Json& time = modes[2];
    EXPECT_EQ(time["name"], "time");
    EXPECT_EQ(time["levelReached"], Json::parse(R"([{"level": 3, "games": 1}])"));
    EXPECT_EQ(time["movesPerLevel"][0]["median"], 30.0);

    EXPECT_EQ(modes[3]["name"], "other");
    EXPECT_EQ(modes[3]["games"], 0);
    EXPECT_EQ(modes[3]["movesPerLevel"][0]["median"], 99.0);
}

TEST(DesignersReport, SaysWhenATableHadMoreRowsThanItReads) {
    PlayLogTestContext test;
    addFixture(test);
    const Json figures = report(test, {kDay, kDay + 2}, 2);
    EXPECT_EQ(figures["cut"], true);
    EXPECT_EQ(figures["games"], 2);
}

TEST(PlayLogPages, VisitsEveryRowOnceAcrossPagesThatEndInsideASecond) {
    PlayLogTestContext test;
    // Five rows in one second between others: pages of two end inside it again and again.
    const std::vector<std::int64_t> seconds = {1, 2, 2, 2, 2, 2, 3, 3, 4};
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        test.AddRow(PlayLogTable::PlayLevel, {{"n", std::to_string(i)}}, seconds[i]);
    }
    for (const std::int32_t pageRows : {1, 2, 3, 100}) {
        SCOPED_TRACE(pageRows);
        std::vector<std::string> seen;
        auto read = VisitPlayLogRows(
            *test.Db(), PlayLogTable::PlayLevel, 0, 10, 100,
            [&](const PlayLogRow& row) { seen.push_back(row.fields.at(0).second); }, pageRows);
        ASSERT_TRUE(std::holds_alternative<bool>(read));
        EXPECT_FALSE(std::get<bool>(read));
        EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));

        seen.clear();
        read = VisitPlayLogRows(
            *test.Db(), PlayLogTable::PlayLevel, 0, 10, 4,
            [&](const PlayLogRow& row) { seen.push_back(row.fields.at(0).second); }, pageRows);
        ASSERT_TRUE(std::holds_alternative<bool>(read));
        EXPECT_TRUE(std::get<bool>(read));
        EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "3"}));

        seen.clear();
        read = VisitPlayLogRows(
            *test.Db(), PlayLogTable::PlayLevel, 0, 10, 9,
            [&](const PlayLogRow& row) { seen.push_back(row.fields.at(0).second); }, pageRows);
        ASSERT_TRUE(std::holds_alternative<bool>(read));
        EXPECT_FALSE(std::get<bool>(read)) << "exactly as many rows as allowed is no cut";
        EXPECT_EQ(seen.size(), 9u);
    }
}

} // namespace
} // namespace zt::server
