// The boards of PostgresStore: SqliteStore's queries, each walking the board's index from a
// point it seeks to, so that no query reads a board whole. Each reading is one statement: a
// statement is its own snapshot, and every round trip to the database is a board read's cost.

#include "server/store/BoardRanks.h"
#include "server/store/PeriodDays.h"
#include "server/store/PostgresConnection.h"
#include "server/store/PostgresStatements.h"
#include "server/store/PostgresStore.h"

#include <algorithm>

namespace zt::server {

namespace {

std::int64_t BoardNumber(std::int32_t playTypeMode, BoardValue value) {
    return std::int64_t{playTypeMode} * 2 + static_cast<std::int64_t>(value);
}

struct BoardParameters {
    std::int64_t board = 0;
    std::int64_t period = 0;
    std::int64_t start = 0;
};

BoardParameters ParametersOf(const BoardKey& key) {
    return {BoardNumber(key.playTypeMode, key.value), static_cast<std::int64_t>(key.period),
            key.period == BoardPeriod::AllTime ? 0 : key.periodStartDay};
}

// The board's three keys, then the statement's own parameters.
template <class... Args>
pqxx::result OnBoard(pqxx::transaction_base& transaction, const PostgresStatement& statement,
                     const BoardParameters& board, Args&&... args) {
    return transaction.exec_prepared(statement.name, board.board, board.period, board.start,
                                     std::forward<Args>(args)...);
}

void AppendRows(const pqxx::result& result, std::vector<BoardRow>& rows) {
    for (const pqxx::row& row : result) {
        rows.push_back(BoardRow{0, row[0].as<std::int64_t>(), row[1].as<std::string>(),
                                row[2].as<std::int64_t>(), row[3].as<std::int64_t>()});
    }
}

} // namespace

void RaisePostgresBestValues(pqxx::transaction_base& transaction, std::int64_t accountId,
                             const ScoreReport& report) {
    // A second try of a day's seed waits here for the first one's commit and then inserts
    // nothing: it is practice.
    if (report.dailyDay && transaction
                               .exec_prepared(InsertDailyTry.name, accountId, report.playTypeMode,
                                              *report.dailyDay, report.reportId)
                               .empty()) {
        return;
    }
    const std::pair<BoardValue, std::int64_t> values[] = {
        {BoardValue::Score, report.score}, {BoardValue::Level, std::int64_t{report.level}}};
    for (const auto& [value, reached] : values) {
        for (BoardPeriod period : RankedPeriods(report)) {
            transaction.exec_prepared0(UpsertBest.name, BoardNumber(report.playTypeMode, value),
                                       static_cast<std::int64_t>(period),
                                       ReportPeriodStartDay(period, report), accountId, reached,
                                       report.at);
        }
    }
}

StoreResult<Done> PostgresStore::AddScore(std::int64_t accountId, const ScoreReport& report) {
    return connection_->Run<Done>("adding a score", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        // A report sent again waits here for the first one's commit and then inserts nothing:
        // it was counted then.
        if (transaction
                .exec_prepared(InsertReport.name, accountId, report.reportId, report.playTypeMode,
                               report.score, report.level, report.at)
                .empty()) {
            transaction.commit();
            return Done{};
        }
        RaisePostgresBestValues(transaction, accountId, report);
        transaction.commit();
        return Done{};
    });
}

StoreResult<std::vector<std::int32_t>> PostgresStore::DailyTries(std::int64_t accountId,
                                                                 std::int64_t day) {
    return connection_->Run<std::vector<std::int32_t>>(
        "reading the daily tries", [&](pqxx::connection& db) {
            pqxx::read_transaction transaction(db);
            std::vector<std::int32_t> modes;
            for (const pqxx::row& row :
                 transaction.exec_prepared(SelectDailyTries.name, accountId, day)) {
                modes.push_back(row[0].as<std::int32_t>());
            }
            return modes;
        });
}

StoreResult<std::vector<BoardRow>> PostgresStore::Top(const BoardKey& board, std::int32_t count) {
    if (count <= 0) {
        return std::vector<BoardRow>();
    }
    return connection_->Run<std::vector<BoardRow>>(
        "reading the top of a board", [&](pqxx::connection& db) {
            // One statement, one snapshot: no BEGIN and COMMIT around it (see AccountByToken).
            pqxx::nontransaction transaction(db);
            std::vector<BoardRow> rows;
            AppendRows(OnBoard(transaction, TopRows, ParametersOf(board), count), rows);
            RankInOrder(rows, 1, 1);
            return rows;
        });
}

StoreResult<std::vector<BoardRow>>
PostgresStore::Around(const BoardKey& board, std::int64_t accountId, std::int32_t each) {
    return connection_->Run<std::vector<BoardRow>>(
        "reading the rows around an account", [&](pqxx::connection& db) {
            // One statement reads the window and the counts that rank it in one snapshot.
            pqxx::nontransaction transaction(db);
            const pqxx::result result = OnBoard(transaction, AroundRows, ParametersOf(board),
                                                accountId, std::int64_t{std::max(each, 0)});
            std::vector<BoardRow> window;
            AppendRows(result, window);
            if (!window.empty()) {
                const auto better = result[0][4].as<std::int64_t>();
                const auto tiedBefore = result[0][5].as<std::int64_t>();
                RankInOrder(window, 1 + better, 1 + better + tiedBefore);
            }
            return window;
        });
}

} // namespace zt::server
