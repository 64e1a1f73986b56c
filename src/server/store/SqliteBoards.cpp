// The boards of SqliteStore: a report's six best values, the top of a board and the rows
// around an account. A board's order is value (higher first), then the time it was reached
// (earlier first), then the account: every query walks the index in that order, from a point
// it seeks to, so no query reads a board whole.

#include "server/store/BoardRanks.h"
#include "server/store/PeriodDays.h"
#include "server/store/SqliteStore.h"

#include <algorithm>

namespace zt::server {

namespace {

const char* const InsertReport = R"(INSERT INTO score_reports
    (account_id, report_id, mode, score, level, at) VALUES (?, ?, ?, ?, ?, ?)
    ON CONFLICT (account_id, report_id) DO NOTHING RETURNING 1)";
const char* const InsertDailyTry = R"(INSERT INTO daily_tries (account_id, mode, day, report_id)
    VALUES (?, ?, ?, ?) ON CONFLICT (account_id, day, mode) DO NOTHING RETURNING 1)";
const char* const SelectDailyTries =
    "SELECT mode FROM daily_tries WHERE account_id = ? AND day = ? ORDER BY mode";
const char* const UpsertBest = R"(INSERT INTO best_values
    (board, period, period_start, account_id, value, at) VALUES (?, ?, ?, ?, ?, ?)
    ON CONFLICT (board, period, period_start, account_id)
    DO UPDATE SET value = excluded.value, at = excluded.at
    WHERE excluded.value > best_values.value)";

// Every board query starts with the board's three keys as its first three places.
#define ZT_BOARD_ROWS                                                                              \
    "SELECT b.account_id, a.name, b.value, b.at FROM best_values b "                               \
    "JOIN accounts a ON a.id = b.account_id "                                                      \
    "WHERE b.board = ? AND b.period = ? AND b.period_start = ? "

const char* const TopRows = ZT_BOARD_ROWS "ORDER BY b.value DESC, b.at, b.account_id LIMIT ?";
const char* const OwnRow = ZT_BOARD_ROWS "AND b.account_id = ?";
// The rows before an account's, nearest first: its ties reached earlier, then the better ones.
const char* const TiedBefore = ZT_BOARD_ROWS "AND b.value = ? AND (b.at, b.account_id) < (?, ?) "
                                             "ORDER BY b.at DESC, b.account_id DESC LIMIT ?";
const char* const Better =
    ZT_BOARD_ROWS "AND b.value > ? ORDER BY b.value, b.at DESC, b.account_id DESC LIMIT ?";
// The rows after it, nearest first: its ties reached later, then the worse ones.
const char* const TiedAfter = ZT_BOARD_ROWS "AND b.value = ? AND (b.at, b.account_id) > (?, ?) "
                                            "ORDER BY b.at, b.account_id LIMIT ?";
const char* const Worse =
    ZT_BOARD_ROWS "AND b.value < ? ORDER BY b.value DESC, b.at, b.account_id LIMIT ?";
#undef ZT_BOARD_ROWS

const char* const CountBetter = R"(SELECT COUNT(*) FROM best_values
    WHERE board = ? AND period = ? AND period_start = ? AND value > ?)";
const char* const CountTiedBefore = R"(SELECT COUNT(*) FROM best_values
    WHERE board = ? AND period = ? AND period_start = ? AND value = ?
    AND (at, account_id) < (?, ?))";

std::int64_t BoardNumber(std::int32_t playTypeMode, BoardValue value) {
    return std::int64_t{playTypeMode} * 2 + static_cast<std::int64_t>(value);
}

void BindBoard(const SqliteStatementUse& statement, const BoardKey& board) {
    std::int64_t start = board.period == BoardPeriod::AllTime ? 0 : board.periodStartDay;
    statement->Bind(1, BoardNumber(board.playTypeMode, board.value))
        .Bind(2, static_cast<std::int64_t>(board.period))
        .Bind(3, start);
}

BoardRow ReadRow(const SqliteStatementUse& statement) {
    return BoardRow{0, statement->Int(0), statement->Text(1), statement->Int(2), statement->Int(3)};
}

// Appends the rows the statement answers; false when it fails.
bool ReadRows(const SqliteStatementUse& statement, std::vector<BoardRow>& rows) {
    SqliteStep step = statement->Step();
    while (step == SqliteStep::Row) {
        rows.push_back(ReadRow(statement));
        step = statement->Step();
    }
    return step == SqliteStep::Done;
}

} // namespace

StoreResult<Done> SqliteStore::AddScore(std::int64_t accountId, const ScoreReport& report) {
    const char* what = "adding a score";
    Transaction transaction(*this, Transaction::Kind::Write);
    if (!transaction.Began()) {
        return Failure(what);
    }
    {
        SqliteStatementUse insert = Statement(InsertReport);
        if (!insert) {
            return Failure(what);
        }
        SqliteStep step = insert->Bind(1, accountId)
                              .Bind(2, report.reportId)
                              .Bind(3, report.playTypeMode)
                              .Bind(4, report.score)
                              .Bind(5, report.level)
                              .Bind(6, report.at)
                              .Step();
        if (step == SqliteStep::Failed) {
            return Failure(what);
        }
        if (step == SqliteStep::Done) { // sent before: counted then
            return transaction.Commit() ? StoreResult<Done>(Done{}) : Failure(what);
        }
    }
    if (!RaiseBestValues(accountId, report) || !transaction.Commit()) {
        return Failure(what);
    }
    return Done{};
}

bool SqliteStore::RaiseBestValues(std::int64_t accountId, const ScoreReport& report) {
    if (report.dailyDay) {
        SqliteStatementUse first = Statement(InsertDailyTry);
        if (!first) {
            return false;
        }
        SqliteStep step = first->Bind(1, accountId)
                              .Bind(2, report.playTypeMode)
                              .Bind(3, *report.dailyDay)
                              .Bind(4, report.reportId)
                              .Step();
        if (step != SqliteStep::Row) { // practice (the day's first try is ranked) or a failure
            return step == SqliteStep::Done;
        }
    }
    const std::pair<BoardValue, std::int64_t> values[] = {{BoardValue::Score, report.score},
                                                          {BoardValue::Level, report.level}};
    for (const auto& [value, reached] : values) {
        for (BoardPeriod period : RankedPeriods(report)) {
            SqliteStatementUse upsert = Statement(UpsertBest);
            if (!upsert || !upsert->Bind(1, BoardNumber(report.playTypeMode, value))
                                .Bind(2, static_cast<std::int64_t>(period))
                                .Bind(3, ReportPeriodStartDay(period, report))
                                .Bind(4, accountId)
                                .Bind(5, reached)
                                .Bind(6, report.at)
                                .Run()) {
                return false;
            }
        }
    }
    return true;
}

StoreResult<std::vector<std::int32_t>> SqliteStore::DailyTries(std::int64_t accountId,
                                                               std::int64_t day) {
    SqliteStatementUse select = Statement(SelectDailyTries);
    if (!select) {
        return Failure("reading the daily tries");
    }
    select->Bind(1, accountId).Bind(2, day);
    std::vector<std::int32_t> modes;
    SqliteStep step = select->Step();
    while (step == SqliteStep::Row) {
        modes.push_back(static_cast<std::int32_t>(select->Int(0)));
        step = select->Step();
    }
    if (step != SqliteStep::Done) {
        return Failure("reading the daily tries");
    }
    return modes;
}

StoreResult<std::vector<BoardRow>> SqliteStore::Top(const BoardKey& board, std::int32_t count) {
    std::vector<BoardRow> rows;
    if (count <= 0) {
        return rows;
    }
    SqliteStatementUse top = Statement(TopRows);
    if (!top) {
        return Failure("reading the top of a board");
    }
    BindBoard(top, board);
    top->Bind(4, count);
    if (!ReadRows(top, rows)) {
        return Failure("reading the top of a board");
    }
    RankInOrder(rows, 1, 1);
    return rows;
}

StoreResult<std::vector<BoardRow>> SqliteStore::Around(const BoardKey& board,
                                                       std::int64_t accountId, std::int32_t each) {
    const char* what = "reading the rows around an account";
    // One snapshot for every query, so a score arriving in between cannot shift the window.
    Transaction transaction(*this, Transaction::Kind::Read);
    if (!transaction.Began()) {
        return Failure(what);
    }
    std::vector<BoardRow> own;
    {
        SqliteStatementUse select = Statement(OwnRow);
        if (!select) {
            return Failure(what);
        }
        BindBoard(select, board);
        select->Bind(4, accountId);
        if (!ReadRows(select, own)) {
            return Failure(what);
        }
    }
    if (own.empty()) {
        return own;
    }
    StoreResult<std::vector<BoardRow>> rows = RowsAround(board, own.front(), std::max(each, 0));
    if (std::holds_alternative<StoreError>(rows)) {
        return rows;
    }
    if (!transaction.Commit()) {
        return Failure(what);
    }
    return rows;
}

StoreResult<std::vector<BoardRow>>
SqliteStore::RowsAround(const BoardKey& board, const BoardRow& mine, std::int32_t each) {
    const char* what = "reading the rows around an account";
    // Nearest first on either side, each side tied rows before the others.
    auto read = [&](std::string_view sql, bool tied, std::int32_t limit,
                    std::vector<BoardRow>& rows) {
        if (limit <= 0) {
            return true;
        }
        SqliteStatementUse statement = Statement(sql);
        if (!statement) {
            return false;
        }
        BindBoard(statement, board);
        statement->Bind(4, mine.value);
        if (tied) {
            statement->Bind(5, mine.at).Bind(6, mine.accountId).Bind(7, limit);
        } else {
            statement->Bind(5, limit);
        }
        return ReadRows(statement, rows);
    };
    std::vector<BoardRow> before;
    std::vector<BoardRow> after;
    if (!read(TiedBefore, true, each, before) ||
        !read(Better, false, each - static_cast<std::int32_t>(before.size()), before) ||
        !read(TiedAfter, true, each, after) ||
        !read(Worse, false, each - static_cast<std::int32_t>(after.size()), after)) {
        return Failure(what);
    }
    std::vector<BoardRow> window(before.rbegin(), before.rend());
    window.push_back(mine);
    window.insert(window.end(), after.begin(), after.end());

    // The window's first row is ranked by counting; the rest follow from the order.
    const BoardRow& first = window.front();
    auto count = [&](std::string_view sql, bool tied, std::int64_t& counted) {
        SqliteStatementUse statement = Statement(sql);
        if (!statement) {
            return false;
        }
        BindBoard(statement, board);
        statement->Bind(4, first.value);
        if (tied) {
            statement->Bind(5, first.at).Bind(6, first.accountId);
        }
        if (statement->Step() != SqliteStep::Row) {
            return false;
        }
        counted = statement->Int(0);
        return true;
    };
    std::int64_t better = 0;
    std::int64_t tiedBefore = 0;
    if (!count(CountBetter, false, better) || !count(CountTiedBefore, true, tiedBefore)) {
        return Failure("counting a board's rows");
    }
    RankInOrder(window, 1 + better, 1 + better + tiedBefore);
    return window;
}

} // namespace zt::server
