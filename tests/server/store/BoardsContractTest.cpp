#include "StoreContract.h"
#include "server/store/PeriodDays.h"

#include <thread>

namespace zt::server::test {

namespace {

// 2026-01-01 00:00 UTC, a Thursday: day 20454 of a week that began on Monday, day 20451.
constexpr std::int64_t Thursday = 1767225600;
constexpr std::int64_t ThursdayDay = 20454;
constexpr std::int64_t MondayDay = 20451;
constexpr std::int64_t Hour = 3600;

ScoreReport Report(const std::string& id, std::int64_t score, std::int64_t at,
                   std::int32_t level = 1, std::int32_t mode = 0) {
    return ScoreReport{id, mode, score, level, at};
}

BoardKey Board(BoardPeriod period = BoardPeriod::AllTime, std::int64_t start = 0,
               BoardValue value = BoardValue::Score, std::int32_t mode = 0) {
    return BoardKey{mode, value, period, start};
}

struct Entry {
    std::int64_t rank;
    std::string name;
    std::int64_t value;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << "#" << entry.rank << " " << entry.name << " " << entry.value;
}

std::vector<Entry> Entries(const std::vector<BoardRow>& rows) {
    std::vector<Entry> entries;
    for (const BoardRow& row : rows) {
        entries.push_back(Entry{row.rank, row.name, row.value});
    }
    return entries;
}

class BoardsContract : public StoreContract {
protected:
    // A player with one report, named after the player.
    Account Scored(const std::string& name, std::int64_t score, std::int64_t at = Thursday) {
        Account account = NewAccount(name);
        Ok(store->AddScore(account.id, Report(name + "-1", score, at)));
        return account;
    }

    std::vector<Entry> TopOf(const BoardKey& board, std::int32_t count = 10) {
        return Entries(Ok(store->Top(board, count)));
    }
    std::vector<Entry> AroundOf(const Account& account, std::int32_t each,
                                const BoardKey& board = Board()) {
        return Entries(Ok(store->Around(board, account.id, each)));
    }
};

TEST_P(BoardsContract, AReportSentAgainCountsOnce) {
    Account mika = NewAccount("Mika");
    Ok(store->AddScore(mika.id, Report("report-1", 100, Thursday)));
    // The same id again, even carrying another score, is the same report.
    Ok(store->AddScore(mika.id, Report("report-1", 900, Thursday + Hour)));
    EXPECT_EQ(TopOf(Board()), (std::vector<Entry>{{1, "Mika", 100}}));
    // The id is the client's own: another account's report of that id is its own report.
    Account kai = NewAccount("Kai");
    Ok(store->AddScore(kai.id, Report("report-1", 50, Thursday)));
    EXPECT_EQ(TopOf(Board()), (std::vector<Entry>{{1, "Mika", 100}, {2, "Kai", 50}}));
}

TEST_P(BoardsContract, EachPeriodHoldsTheReportsOfItsDaysOnly) {
    Scored("Mika", 100, Thursday + Hour);         // today
    Scored("Lee", 500, Thursday - 20 * Hour);     // Wednesday: this week, not today
    Scored("Kai", 900, Thursday - 4 * 24 * Hour); // the Sunday before: last week
    EXPECT_EQ(TopOf(Board()),
              (std::vector<Entry>{{1, "Kai", 900}, {2, "Lee", 500}, {3, "Mika", 100}}));
    EXPECT_EQ(TopOf(Board(BoardPeriod::Week, MondayDay)),
              (std::vector<Entry>{{1, "Lee", 500}, {2, "Mika", 100}}));
    EXPECT_EQ(TopOf(Board(BoardPeriod::Today, ThursdayDay)),
              (std::vector<Entry>{{1, "Mika", 100}}));
    EXPECT_EQ(TopOf(Board(BoardPeriod::Week, MondayDay - 7)),
              (std::vector<Entry>{{1, "Kai", 900}}));
    EXPECT_TRUE(TopOf(Board(BoardPeriod::Today, ThursdayDay + 1)).empty());
}

TEST_P(BoardsContract, AHigherValueReplacesTheBestAndALowerOneDoesNot) {
    Account mika = NewAccount("Mika");
    Ok(store->AddScore(mika.id, Report("a", 100, Thursday, 5)));
    Ok(store->AddScore(mika.id, Report("b", 50, Thursday + Hour, 7)));
    // The score stayed with the first game, the level moved to the second.
    std::vector<BoardRow> score = Ok(store->Top(Board(), 10));
    ASSERT_EQ(score.size(), 1u);
    EXPECT_EQ(score[0].value, 100);
    EXPECT_EQ(score[0].at, Thursday);
    std::vector<BoardRow> level =
        Ok(store->Top(Board(BoardPeriod::AllTime, 0, BoardValue::Level), 10));
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].value, 7);
    EXPECT_EQ(level[0].at, Thursday + Hour);

    Ok(store->AddScore(mika.id, Report("c", 200, Thursday + 2 * Hour, 1)));
    score = Ok(store->Top(Board(BoardPeriod::Today, ThursdayDay), 10));
    ASSERT_EQ(score.size(), 1u);
    EXPECT_EQ(score[0].value, 200);
    EXPECT_EQ(score[0].at, Thursday + 2 * Hour);
    // An equal value is not higher: the earlier time stays.
    Ok(store->AddScore(mika.id, Report("d", 200, Thursday + 3 * Hour)));
    EXPECT_EQ(Ok(store->Top(Board(), 10))[0].at, Thursday + 2 * Hour);
}

TEST_P(BoardsContract, EachWayOfPlayingHasItsOwnBoards) {
    Account mika = NewAccount("Mika");
    Ok(store->AddScore(mika.id, Report("easy", 100, Thursday, 3, 0)));
    Ok(store->AddScore(mika.id, Report("time", 700, Thursday, 9, 2)));
    EXPECT_EQ(TopOf(Board()), (std::vector<Entry>{{1, "Mika", 100}}));
    EXPECT_TRUE(TopOf(Board(BoardPeriod::AllTime, 0, BoardValue::Score, 1)).empty());
    EXPECT_EQ(TopOf(Board(BoardPeriod::AllTime, 0, BoardValue::Level, 2)),
              (std::vector<Entry>{{1, "Mika", 9}}));
}

TEST_P(BoardsContract, TiesShareARankAndTheEarlierComesFirst) {
    Scored("Ann", 300, Thursday);
    Scored("Bo", 200, Thursday + 20);
    Scored("Cy", 200, Thursday + 10);
    Scored("Dee", 200, Thursday + 10); // same value and time as Cy: the older account first
    Scored("Eve", 100, Thursday);
    EXPECT_EQ(
        TopOf(Board()),
        (std::vector<Entry>{
            {1, "Ann", 300}, {2, "Cy", 200}, {2, "Dee", 200}, {2, "Bo", 200}, {5, "Eve", 100}}));
    EXPECT_EQ(TopOf(Board(), 2), (std::vector<Entry>{{1, "Ann", 300}, {2, "Cy", 200}}));
    EXPECT_TRUE(TopOf(Board(), 0).empty());
    EXPECT_TRUE(TopOf(Board(), -1).empty());
}

TEST_P(BoardsContract, AroundGivesTheRowsEitherSideAndStopsAtTheEdges) {
    std::vector<Account> players;
    for (int i = 1; i <= 7; ++i) {
        players.push_back(Scored("P" + std::to_string(i), 800 - 100 * i));
    }
    EXPECT_EQ(AroundOf(players[3], 2),
              (std::vector<Entry>{
                  {2, "P2", 600}, {3, "P3", 500}, {4, "P4", 400}, {5, "P5", 300}, {6, "P6", 200}}));
    EXPECT_EQ(AroundOf(players[0], 2),
              (std::vector<Entry>{{1, "P1", 700}, {2, "P2", 600}, {3, "P3", 500}}));
    EXPECT_EQ(AroundOf(players[6], 2),
              (std::vector<Entry>{{5, "P5", 300}, {6, "P6", 200}, {7, "P7", 100}}));
    EXPECT_EQ(AroundOf(players[6], 10).size(), 7u);
    EXPECT_EQ(AroundOf(players[2], 0), (std::vector<Entry>{{3, "P3", 500}}));
    EXPECT_EQ(AroundOf(players[2], -1), (std::vector<Entry>{{3, "P3", 500}}));
}

TEST_P(BoardsContract, AroundRanksTiesOnEitherSideOfTheAccount) {
    Scored("Ann", 500);
    Scored("Bo", 400, Thursday + 1);
    Account cy = Scored("Cy", 400, Thursday + 2);
    Account dee = Scored("Dee", 400, Thursday + 3);
    Scored("Eve", 300);
    Scored("Fay", 300);
    EXPECT_EQ(AroundOf(cy, 1),
              (std::vector<Entry>{{2, "Bo", 400}, {2, "Cy", 400}, {2, "Dee", 400}}));
    // The window starts inside the tie, one tied row above it: Eve is fifth, not fourth.
    EXPECT_EQ(AroundOf(dee, 1),
              (std::vector<Entry>{{2, "Cy", 400}, {2, "Dee", 400}, {5, "Eve", 300}}));
    EXPECT_EQ(AroundOf(cy, 3), (std::vector<Entry>{{1, "Ann", 500},
                                                   {2, "Bo", 400},
                                                   {2, "Cy", 400},
                                                   {2, "Dee", 400},
                                                   {5, "Eve", 300},
                                                   {5, "Fay", 300}}));
}

TEST_P(BoardsContract, AroundAnAccountWithoutAnEntryIsEmpty) {
    Scored("Mika", 100);
    Account kai = NewAccount("Kai");
    EXPECT_TRUE(AroundOf(kai, 3).empty());
    Account lee = Scored("Lee", 100, Thursday - 30 * 24 * Hour);
    EXPECT_TRUE(AroundOf(lee, 3, Board(BoardPeriod::Today, ThursdayDay)).empty());
}

TEST_P(BoardsContract, ABoardShowsTheAccountsCurrentName) {
    Account mika = Scored("Mika", 100);
    Ok(store->SetName(mika.id, "Robert'); DROP TABLE best_values; --"));
    EXPECT_EQ(TopOf(Board()),
              (std::vector<Entry>{{1, "Robert'); DROP TABLE best_values; --", 100}}));
}

TEST_P(BoardsContract, TwoConnectionsReportingAtOnceLoseNothing) {
    constexpr int ReportsEach = 40;
    Account mika = NewAccount("Mika");
    Account kai = NewAccount("Kai");
    auto report = [&](Store& connection, const Account& account, StoreError& failure) {
        for (int i = 1; i <= ReportsEach; ++i) {
            StoreResult<Done> done = connection.AddScore(
                account.id, Report(account.name + std::to_string(i), i, Thursday + i));
            if (std::holds_alternative<StoreError>(done)) {
                failure = std::get<StoreError>(done);
                return;
            }
        }
    };
    std::unique_ptr<Store> other = OpenStore();
    StoreError otherFailure;
    StoreError ownFailure;
    std::thread thread([&] { report(*other, kai, otherFailure); });
    report(*store, mika, ownFailure);
    thread.join();
    EXPECT_EQ(otherFailure.message, "");
    EXPECT_EQ(ownFailure.message, "");
    EXPECT_EQ(TopOf(Board()),
              (std::vector<Entry>{{1, "Mika", ReportsEach}, {1, "Kai", ReportsEach}}));
}

} // namespace

ZT_STORE_CONTRACT_SUITE(BoardsContract);

} // namespace zt::server::test
