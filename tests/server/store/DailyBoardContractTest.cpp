#include "StoreContract.h"

namespace zt::server::test {

namespace {

// 2026-01-01 00:00 UTC, day 20454.
constexpr std::int64_t Thursday = 1767225600;
constexpr std::int64_t ThursdayDay = 20454;
constexpr std::int64_t Hour = 3600;

ScoreReport DailyTry(const std::string& id, std::int64_t score, std::int32_t level,
                     std::int64_t day = ThursdayDay, std::int32_t mode = 0,
                     std::int64_t at = Thursday + Hour) {
    ScoreReport report{id, mode, score, level, at};
    report.dailyDay = day;
    return report;
}

BoardKey Board(BoardPeriod period, std::int64_t start, BoardValue value = BoardValue::Score,
               std::int32_t mode = 0) {
    return BoardKey{mode, value, period, start};
}

class DailyBoardContract : public StoreContract {
protected:
    std::vector<std::pair<std::string, std::int64_t>> TopOf(const BoardKey& board) {
        std::vector<std::pair<std::string, std::int64_t>> entries;
        for (const BoardRow& row : Ok(store->Top(board, 10))) {
            entries.emplace_back(row.name, row.value);
        }
        return entries;
    }
    using Entries = std::vector<std::pair<std::string, std::int64_t>>;
};

TEST_P(DailyBoardContract, TheFirstTryOfTheDayIsRankedAndLaterOnesAreNot) {
    Account mika = NewAccount("Mika");
    Ok(store->AddScore(mika.id, DailyTry("first", 300, 4)));
    // A better second try is practice: the player knew the board by then.
    Ok(store->AddScore(mika.id, DailyTry("second", 900, 8)));
    const BoardKey daily = Board(BoardPeriod::Daily, ThursdayDay);
    EXPECT_EQ(TopOf(daily), (Entries{{"Mika", 300}}));
    EXPECT_EQ(TopOf(Board(BoardPeriod::Daily, ThursdayDay, BoardValue::Level)),
              (Entries{{"Mika", 4}}));
    // The first try counts as any game on the other boards; the practice nowhere.
    EXPECT_EQ(TopOf(Board(BoardPeriod::AllTime, 0)), (Entries{{"Mika", 300}}));
    EXPECT_EQ(TopOf(Board(BoardPeriod::Today, ThursdayDay)), (Entries{{"Mika", 300}}));
    // The first try sent again is still the first, and changes nothing.
    Ok(store->AddScore(mika.id, DailyTry("first", 300, 4)));
    EXPECT_EQ(TopOf(daily), (Entries{{"Mika", 300}}));
    EXPECT_EQ(Ok(store->DailyTries(mika.id, ThursdayDay)), (std::vector<std::int32_t>{0}));
}

TEST_P(DailyBoardContract, EachDayAndWayOfPlayingHasItsOwnFirstTry) {
    Account mika = NewAccount("Mika");
    Account kai = NewAccount("Kai");
    Ok(store->AddScore(mika.id, DailyTry("easy", 300, 4, ThursdayDay, 0)));
    Ok(store->AddScore(mika.id, DailyTry("time", 700, 6, ThursdayDay, 2)));
    Ok(store->AddScore(mika.id,
                       DailyTry("friday", 500, 5, ThursdayDay + 1, 0, Thursday + 25 * Hour)));
    Ok(store->AddScore(kai.id, DailyTry("kai", 400, 5)));
    // A game of its own seed on the same day is no try of the daily board.
    Ok(store->AddScore(kai.id, ScoreReport{"free", 0, 9000, 20, Thursday + 2 * Hour}));

    EXPECT_EQ(TopOf(Board(BoardPeriod::Daily, ThursdayDay)),
              (Entries{{"Kai", 400}, {"Mika", 300}}));
    EXPECT_EQ(TopOf(Board(BoardPeriod::Daily, ThursdayDay, BoardValue::Score, 2)),
              (Entries{{"Mika", 700}}));
    EXPECT_EQ(TopOf(Board(BoardPeriod::Daily, ThursdayDay + 1)), (Entries{{"Mika", 500}}));
    EXPECT_EQ(Ok(store->DailyTries(mika.id, ThursdayDay)), (std::vector<std::int32_t>{0, 2}));
    EXPECT_TRUE(Ok(store->DailyTries(kai.id, ThursdayDay + 1)).empty());
}

TEST_P(DailyBoardContract, TheDailyBoardIsKeyedByTheSeedsDayNotTheTimeItEnded) {
    Account mika = NewAccount("Mika");
    // Started before midnight, ended after it: the try belongs to the day of its seed.
    Ok(store->AddScore(mika.id, DailyTry("late", 250, 3, ThursdayDay, 0, Thursday + 24 * Hour)));
    EXPECT_EQ(TopOf(Board(BoardPeriod::Daily, ThursdayDay)), (Entries{{"Mika", 250}}));
    EXPECT_TRUE(TopOf(Board(BoardPeriod::Daily, ThursdayDay + 1)).empty());
    EXPECT_EQ(TopOf(Board(BoardPeriod::Today, ThursdayDay + 1)), (Entries{{"Mika", 250}}));
}

// A verified game reaches the boards the same way: the first verified try of the day ranks.
TEST_P(DailyBoardContract, AVerifiedDailyGameFollowsTheFirstTryRule) {
    Account mika = NewAccount("Mika");
    for (const auto& [id, score] : {std::pair{"g1", 300}, std::pair{"g2", 800}}) {
        GameSubmission game;
        game.gameId = id;
        game.score = score;
        game.level = 3;
        game.seed = 77;
        game.dailyDay = ThursdayDay;
        game.at = Thursday + Hour;
        game.replay = std::string("replay-") + id;
        game.replayHash = std::string("hash-") + id;
        Ok(store->AddGame(mika.id, game, Thursday + Hour));
        std::optional<VerifyJob> job = Ok(store->TakeJob("verifier", Thursday + Hour, 60));
        ASSERT_TRUE(job.has_value());
        EXPECT_TRUE(
            Ok(store->FinishJob(job->jobId, "verifier",
                                GameVerdict{GameStatus::Verified, "", std::string("play-") + id})));
    }
    EXPECT_EQ(TopOf(Board(BoardPeriod::Daily, ThursdayDay)), (Entries{{"Mika", 300}}));
    EXPECT_EQ(TopOf(Board(BoardPeriod::AllTime, 0)), (Entries{{"Mika", 300}}));
}

} // namespace

ZT_STORE_CONTRACT_SUITE(DailyBoardContract);

} // namespace zt::server::test
