// The games of PostgresStore and the verifiers' queue, shared by any number of verifiers on any
// machines: a take locks its row and skips the rows others hold, a settle checks the row is
// still the verifier's under that row's lock.

#include "server/store/PostgresConnection.h"
#include "server/store/PostgresGameStatements.h"
#include "server/store/PostgresStore.h"

namespace zt::server {

namespace {

constexpr std::int64_t kNoDay = -1;

// The seven game columns from `first` on.
GameSubmission ReadGame(const pqxx::row& row, int first) {
    GameSubmission game;
    game.gameId = row[first].as<std::string>();
    game.playTypeMode = row[first + 1].as<std::int32_t>();
    game.score = row[first + 2].as<std::int64_t>();
    game.level = row[first + 3].as<std::int32_t>();
    game.seed = row[first + 4].as<std::int64_t>();
    const auto day = row[first + 5].as<std::int64_t>();
    game.dailyDay = day == kNoDay ? std::nullopt : std::optional<std::int64_t>(day);
    game.at = row[first + 6].as<std::int64_t>();
    return game;
}

GameEntry ReadEntry(const pqxx::row& row) {
    return GameEntry{ReadGame(row, 0), static_cast<GameStatus>(row[7].as<std::int32_t>()),
                     row[8].as<std::string>(), row[9].as<std::int64_t>()};
}

} // namespace

StoreResult<GameEntry> PostgresStore::AddGame(std::int64_t accountId, const GameSubmission& game,
                                              std::int64_t now) {
    return connection_->Run<GameEntry>("adding a game", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        GameEntry entry{game, game.replay.empty() ? GameStatus::Unverified : GameStatus::Pending,
                        game.replay.empty() ? "no_replay" : "", now};
        entry.game.replay.clear();
        // The same game sent twice at once: the second waits for the first's commit, inserts
        // nothing and reads the first.
        pqxx::result inserted = transaction.exec_prepared(
            InsertGame.name, accountId, game.gameId, game.playTypeMode, game.score, game.level,
            game.seed, game.dailyDay.value_or(kNoDay), game.at, game.replay, game.replayHash,
            static_cast<std::int32_t>(entry.status), entry.reason, now);
        if (inserted.empty()) {
            GameEntry before =
                ReadEntry(transaction.exec_prepared1(SelectGame.name, accountId, game.gameId));
            transaction.commit();
            return before;
        }
        const auto id = inserted[0][0].as<std::int64_t>();
        if (!game.replay.empty() &&
            transaction.exec_prepared(ClaimReplay.name, game.replayHash, id).empty()) {
            entry.status = GameStatus::Rejected;
            entry.reason = "reused";
            transaction.exec_prepared0(SettleGame.name, static_cast<std::int32_t>(entry.status),
                                       entry.reason, id);
        }
        transaction.commit();
        return entry;
    });
}

StoreResult<std::vector<GameEntry>> PostgresStore::RecentGames(std::int64_t accountId,
                                                               std::int32_t limit) {
    if (limit <= 0) {
        return std::vector<GameEntry>();
    }
    return connection_->Run<std::vector<GameEntry>>(
        "reading an account's games", [&](pqxx::connection& db) {
            pqxx::read_transaction transaction(db);
            std::vector<GameEntry> games;
            for (const pqxx::row& row :
                 transaction.exec_prepared(SelectRecentGames.name, accountId, limit)) {
                games.push_back(ReadEntry(row));
            }
            return games;
        });
}

StoreResult<std::optional<VerifyJob>>
PostgresStore::TakeJob(const std::string& worker, std::int64_t now, std::int64_t lockSeconds) {
    return connection_->Run<std::optional<VerifyJob>>(
        "taking a game to verify", [&](pqxx::connection& db) {
            pqxx::work transaction(db);
            pqxx::result taken =
                transaction.exec_prepared(TakeGame.name, worker, now + lockSeconds, now);
            std::optional<VerifyJob> job;
            if (!taken.empty()) {
                const pqxx::row& row = taken[0];
                job = VerifyJob{row[0].as<std::int64_t>(), row[1].as<std::int64_t>(),
                                ReadGame(row, 2), row[11].as<std::int32_t>()};
                job->game.replay = row[9].as<std::string>();
                job->game.replayHash = row[10].as<std::string>();
            }
            transaction.commit();
            return job;
        });
}

StoreResult<bool> PostgresStore::FinishJob(std::int64_t jobId, const std::string& worker,
                                           const GameVerdict& verdict) {
    return connection_->Run<bool>("settling a verified game", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        pqxx::result held = transaction.exec_prepared(HeldGame.name, jobId, worker);
        if (held.empty()) { // no longer this worker's: its verdict is not wanted
            transaction.commit();
            return false;
        }
        const auto accountId = held[0][0].as<std::int64_t>();
        const GameSubmission game = ReadGame(held[0], 1);
        GameStatus status = verdict.status;
        std::string reason = verdict.reason;
        // Only a verified play is claimed: a refused one must not bar the honest game it copies.
        if (!verdict.playKey.empty() && status == GameStatus::Verified &&
            transaction.exec_prepared(ClaimPlay.name, verdict.playKey, jobId).empty()) {
            status = GameStatus::Rejected;
            reason = "reused";
        }
        transaction.exec_prepared0(SettleGame.name, static_cast<std::int32_t>(status), reason,
                                   jobId);
        if (status == GameStatus::Verified) {
            RaisePostgresBestValues(transaction, accountId,
                                    ScoreReport{game.gameId, game.playTypeMode, game.score,
                                                game.level, game.at, game.dailyDay});
        }
        transaction.commit();
        return true;
    });
}

StoreResult<std::int64_t> PostgresStore::IssueSeed(std::int64_t day, std::int32_t playTypeMode,
                                                   std::int64_t seed) {
    return connection_->Run<std::int64_t>("issuing a seed", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        transaction.exec_prepared0(InsertSeed.name, day, playTypeMode, seed);
        const auto kept =
            transaction.exec_prepared1(SelectSeed.name, day, playTypeMode)[0].as<std::int64_t>();
        transaction.commit();
        return kept;
    });
}

StoreResult<std::optional<std::int64_t>> PostgresStore::IssuedSeed(std::int64_t day,
                                                                   std::int32_t playTypeMode) {
    return connection_->Run<std::optional<std::int64_t>>(
        "reading an issued seed", [&](pqxx::connection& db) {
            pqxx::read_transaction transaction(db);
            pqxx::result rows = transaction.exec_prepared(SelectSeed.name, day, playTypeMode);
            return rows.empty() ? std::optional<std::int64_t>()
                                : std::optional<std::int64_t>(rows[0][0].as<std::int64_t>());
        });
}

StoreResult<Done> PostgresStore::AddNameReport(const NameReport& report) {
    return connection_->Run<Done>("adding a name report", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        transaction.exec_prepared0(InsertNameReport.name, report.reporterId, report.accountId,
                                   report.at);
        transaction.commit();
        return Done{};
    });
}

StoreResult<std::vector<NameReport>> PostgresStore::NameReports(std::int32_t limit) {
    if (limit <= 0) {
        return std::vector<NameReport>();
    }
    return connection_->Run<std::vector<NameReport>>(
        "reading name reports", [&](pqxx::connection& db) {
            pqxx::read_transaction transaction(db);
            std::vector<NameReport> reports;
            for (const pqxx::row& row : transaction.exec_prepared(SelectNameReports.name, limit)) {
                reports.push_back(NameReport{row[0].as<std::int64_t>(), row[1].as<std::int64_t>(),
                                             row[2].as<std::int64_t>()});
            }
            return reports;
        });
}

StoreResult<std::optional<Account>> PostgresStore::AccountById(std::int64_t accountId) {
    return connection_->Run<std::optional<Account>>(
        "finding an account", [&](pqxx::connection& db) {
            pqxx::read_transaction transaction(db);
            pqxx::result rows = transaction.exec_prepared(SelectAccount.name, accountId);
            if (rows.empty()) {
                return std::optional<Account>();
            }
            return std::optional<Account>(Account{rows[0][0].as<std::int64_t>(),
                                                  rows[0][1].as<std::string>(),
                                                  rows[0][2].as<std::int64_t>()});
        });
}

} // namespace zt::server
