#include "services/DailyChallenge.h"

#include "platform/Json.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using platform::Json;

const Json kAnswer = Json::parse(R"({"day": 20456, "date": "2026-01-03",
    "seeds": [11, 22, 33], "endsIn": 3600,
    "next": {"day": 20457, "date": "2026-01-04", "seeds": [44, 55, 66], "endsIn": 90000}})");

TEST(DailyChallenge, TheDaysAndTheirCalendar) {
    EXPECT_EQ(DailyDate(0), "1970-01-01");
    EXPECT_EQ(DailyDate(20456), "2026-01-03");
    EXPECT_EQ(DailyDate(20822), "2027-01-04");
    EXPECT_EQ(DailyDate(11016), "2000-02-29");
    EXPECT_EQ(DailyDayOf(20456 * 86400 + 86399), 20456);
    EXPECT_EQ(DailyDayOf(-1), -1);
    EXPECT_EQ(DailySecondsLeft(20456 * 86400), 86400);
    EXPECT_EQ(DailySecondsLeft(20456 * 86400 + 86399), 1);
    EXPECT_EQ(DailyCountdownText(5 * 3600 + 12 * 60 + 33), "05:12:33");
    EXPECT_EQ(DailyCountdownText(86400), "23:59:59");
    EXPECT_EQ(DailyCountdownText(-5), "00:00:00");
    // Every way of playing has its days, in turn.
    EXPECT_EQ(DailyPlayTypeMode(20454), 0);
    EXPECT_EQ(DailyPlayTypeMode(20455), 1);
    EXPECT_EQ(DailyPlayTypeMode(20456), 2);
}

TEST(DailyChallenge, AnAnswerGivesTodaysGameAndTomorrowsForOffline) {
    DailyRecord record;
    ASSERT_TRUE(TakeDailyAnswer(record, kAnswer));
    ASSERT_EQ(record.days.size(), 2u);
    // Day 20456 plays time (its seed the third); tomorrow, offline, moves-easy.
    EXPECT_EQ(DailyGameAt(record, 20456 * 86400 + 10), (DailyGame{20456, 2, 33}));
    EXPECT_EQ(DailyGameAt(record, 20457 * 86400 + 10), (DailyGame{20457, 0, 44}));
    EXPECT_FALSE(DailyGameAt(record, 20458 * 86400 + 10).has_value());
    EXPECT_FALSE(IsDailyFinished(record, 20456));

    // The same answer again changes nothing; later days push the oldest out.
    ASSERT_TRUE(TakeDailyAnswer(record, kAnswer));
    EXPECT_EQ(record.days.size(), 2u);
    for (std::int64_t day = 20458; day < 20464; day += 2) {
        Json later = kAnswer;
        later["day"] = day;
        later["next"]["day"] = day + 1;
        ASSERT_TRUE(TakeDailyAnswer(record, later));
    }
    EXPECT_EQ(record.days.size(), DailyRecord::kKeptDays);
    EXPECT_EQ(record.days.front().day, 20460);
}

TEST(DailyChallenge, TheServerSaysWhichChallengeTheAccountTried) {
    Json answer = kAnswer;
    answer["tried"] = Json::array({0, 1});
    DailyRecord record;
    ASSERT_TRUE(TakeDailyAnswer(record, answer));
    EXPECT_FALSE(IsDailyFinished(record, 20456)) << "the day plays time, not tried yet";
    answer["tried"] = Json::array({2});
    ASSERT_TRUE(TakeDailyAnswer(record, answer));
    EXPECT_TRUE(IsDailyFinished(record, 20456));
}

TEST(DailyChallenge, AnswersThatAreNoneAreRefused) {
    for (const char* text : {
             R"({"day": 20456, "seeds": [1, 2, 3]})",
             R"({"day": 20456, "seeds": [1, 2], "next": {"day": 20457, "seeds": [1, 2, 3]}})",
             R"({"day": 20456, "seeds": [1, 2, -3], "next": {"day": 20457, "seeds": [1, 2, 3]}})",
             R"({"day": 20456, "seeds": [1, 2, 9007199254740992],
                 "next": {"day": 20457, "seeds": [1, 2, 3]}})",
             R"({"day": "today", "seeds": [1, 2, 3], "next": {"day": 20457, "seeds": [1, 2, 3]}})",
             R"([1, 2, 3])",
         }) {
        SCOPED_TRACE(text);
        DailyRecord record;
        EXPECT_FALSE(TakeDailyAnswer(record, Json::parse(text)));
        EXPECT_TRUE(record.days.empty());
    }
}

TEST(DailyChallenge, TheRecordKeepsTheDaysAndTheFinishedTries) {
    test::TemporaryDataFolder folder;
    const std::string key = "0123456789abcdef";
    EXPECT_EQ(LoadDailyRecord(folder.Path(), key), DailyRecord{});
    DailyRecord record;
    ASSERT_TRUE(TakeDailyAnswer(record, kAnswer));
    EXPECT_TRUE(MarkDailyFinished(record, 20456));
    EXPECT_FALSE(MarkDailyFinished(record, 20456));
    ASSERT_TRUE(SaveDailyRecord(record, folder.Path(), key));
    EXPECT_EQ(LoadDailyRecord(folder.Path(), key), record);
    // Another key cannot read it: a damaged record is an empty one.
    EXPECT_EQ(LoadDailyRecord(folder.Path(), "fedcba9876543210"), DailyRecord{});
}

} // namespace
} // namespace zt
