// The games of SqliteStore and the verifiers' queue. SQLite has no row locks: a take is one
// UPDATE of the oldest free game under the write lock (BEGIN IMMEDIATE), so two verifiers on
// one machine never take the same game; a game whose lock ran out is free again.

#include "server/store/SqliteStore.h"

namespace zt::server {

namespace {

constexpr std::int64_t kNoDay = -1;

#define ZT_GAME_COLUMNS "game_id, mode, score, level, seed, daily, at"

const char* const InsertGame = "INSERT INTO games (account_id, " ZT_GAME_COLUMNS
                               ", replay, replay_hash, status, reason, attempts, locked_by, "
                               "locked_until, received_at) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '', 0, ?) "
                               "RETURNING id";
const char* const SelectGame = "SELECT " ZT_GAME_COLUMNS ", status, reason, received_at "
                               "FROM games WHERE account_id = ? AND game_id = ?";
const char* const SelectRecentGames = "SELECT " ZT_GAME_COLUMNS ", status, reason, received_at "
                                      "FROM games WHERE account_id = ? ORDER BY id DESC LIMIT ?";
const char* const ClaimReplay = "INSERT INTO replay_claims (replay_hash, game) VALUES (?, ?) ON "
                                "CONFLICT DO NOTHING RETURNING 1";
const char* const SettleGame = "UPDATE games SET status = ?, reason = ?, locked_by = '', "
                               "locked_until = 0 WHERE id = ?";
const char* const TakeGame = "UPDATE games SET locked_by = ?, locked_until = ?, "
                             "attempts = attempts + 1 WHERE id = (SELECT id FROM games "
                             "WHERE status = 0 AND locked_until <= ? ORDER BY id LIMIT 1) "
                             "RETURNING id, account_id, " ZT_GAME_COLUMNS ", replay, "
                             "replay_hash, attempts";
const char* const HeldGame = "SELECT account_id, " ZT_GAME_COLUMNS " FROM games "
                             "WHERE id = ? AND status = 0 AND locked_by = ?";
const char* const ClaimPlay =
    "INSERT INTO play_claims (play_key, game) VALUES (?, ?) ON CONFLICT DO NOTHING RETURNING 1";
const char* const InsertSeed =
    "INSERT INTO issued_seeds (day, mode, seed) VALUES (?, ?, ?) ON CONFLICT DO NOTHING";
const char* const SelectSeed = "SELECT seed FROM issued_seeds WHERE day = ? AND mode = ?";
const char* const InsertNameReport = "INSERT INTO name_reports (reporter_id, account_id, at) "
                                     "VALUES (?, ?, ?) ON CONFLICT DO NOTHING";
const char* const SelectNameReports =
    "SELECT reporter_id, account_id, at FROM name_reports ORDER BY at, reporter_id LIMIT ?";
const char* const SelectAccountById = "SELECT id, name, created_at FROM accounts WHERE id = ?";

#undef ZT_GAME_COLUMNS

// The seven game columns from `first` on.
GameSubmission ReadGame(const SqliteStatementUse& statement, int first) {
    GameSubmission game;
    game.gameId = statement->Text(first);
    game.playTypeMode = static_cast<std::int32_t>(statement->Int(first + 1));
    game.score = statement->Int(first + 2);
    game.level = static_cast<std::int32_t>(statement->Int(first + 3));
    game.seed = statement->Int(first + 4);
    const std::int64_t day = statement->Int(first + 5);
    game.dailyDay = day == kNoDay ? std::nullopt : std::optional<std::int64_t>(day);
    game.at = statement->Int(first + 6);
    return game;
}

GameEntry ReadEntry(const SqliteStatementUse& statement) {
    return GameEntry{ReadGame(statement, 0), static_cast<GameStatus>(statement->Int(7)),
                     statement->Text(8), statement->Int(9)};
}

} // namespace

StoreResult<std::optional<GameEntry>> SqliteStore::GameOf(std::int64_t accountId,
                                                          const std::string& gameId) {
    SqliteStatementUse select = Statement(SelectGame);
    if (!select) {
        return Failure("reading a game");
    }
    switch (select->Bind(1, accountId).Bind(2, gameId).Step()) {
    case SqliteStep::Row:
        return std::optional<GameEntry>(ReadEntry(select));
    case SqliteStep::Done:
        return std::optional<GameEntry>();
    case SqliteStep::Failed:
        break;
    }
    return Failure("reading a game");
}

StoreResult<GameEntry> SqliteStore::AddGame(std::int64_t accountId, const GameSubmission& game,
                                            std::int64_t now) {
    const char* what = "adding a game";
    Transaction transaction(*this, Transaction::Kind::Write);
    if (!transaction.Began()) {
        return Failure(what);
    }
    StoreResult<std::optional<GameEntry>> before = GameOf(accountId, game.gameId);
    if (const StoreError* error = std::get_if<StoreError>(&before)) {
        return *error;
    }
    if (const auto& entry = std::get<std::optional<GameEntry>>(before)) {
        return transaction.Commit() ? StoreResult<GameEntry>(*entry) : Failure(what);
    }
    GameEntry entry{game, game.replay.empty() ? GameStatus::Unverified : GameStatus::Pending,
                    game.replay.empty() ? "no_replay" : "", now};
    entry.game.replay.clear();
    std::int64_t id = 0;
    {
        SqliteStatementUse insert = Statement(InsertGame);
        if (!insert || insert->Bind(1, accountId)
                               .Bind(2, game.gameId)
                               .Bind(3, game.playTypeMode)
                               .Bind(4, game.score)
                               .Bind(5, game.level)
                               .Bind(6, game.seed)
                               .Bind(7, game.dailyDay.value_or(kNoDay))
                               .Bind(8, game.at)
                               .Bind(9, game.replay)
                               .Bind(10, game.replayHash)
                               .Bind(11, static_cast<std::int64_t>(entry.status))
                               .Bind(12, entry.reason)
                               .Bind(13, now)
                               .Step() != SqliteStep::Row) {
            return Failure(what);
        }
        id = insert->Int(0);
    }
    if (!game.replay.empty()) {
        SqliteStatementUse claim = Statement(ClaimReplay);
        if (!claim) {
            return Failure(what);
        }
        const SqliteStep step = claim->Bind(1, game.replayHash).Bind(2, id).Step();
        if (step == SqliteStep::Failed) {
            return Failure(what);
        }
        if (step == SqliteStep::Done) { // these bytes were sent before, by some game
            entry.status = GameStatus::Rejected;
            entry.reason = "reused";
            SqliteStatementUse settle = Statement(SettleGame);
            if (!settle || !settle->Bind(1, static_cast<std::int64_t>(entry.status))
                                .Bind(2, entry.reason)
                                .Bind(3, id)
                                .Run()) {
                return Failure(what);
            }
        }
    }
    if (!transaction.Commit()) {
        return Failure(what);
    }
    return entry;
}

StoreResult<std::vector<GameEntry>> SqliteStore::RecentGames(std::int64_t accountId,
                                                             std::int32_t limit) {
    std::vector<GameEntry> games;
    if (limit <= 0) {
        return games;
    }
    SqliteStatementUse select = Statement(SelectRecentGames);
    if (!select) {
        return Failure("reading an account's games");
    }
    select->Bind(1, accountId).Bind(2, limit);
    SqliteStep step = select->Step();
    while (step == SqliteStep::Row) {
        games.push_back(ReadEntry(select));
        step = select->Step();
    }
    if (step != SqliteStep::Done) {
        return Failure("reading an account's games");
    }
    return games;
}

StoreResult<std::optional<VerifyJob>>
SqliteStore::TakeJob(const std::string& worker, std::int64_t now, std::int64_t lockSeconds) {
    const char* what = "taking a game to verify";
    Transaction transaction(*this, Transaction::Kind::Write);
    if (!transaction.Began()) {
        return Failure(what);
    }
    std::optional<VerifyJob> job;
    {
        SqliteStatementUse take = Statement(TakeGame);
        if (!take) {
            return Failure(what);
        }
        const SqliteStep step =
            take->Bind(1, worker).Bind(2, now + lockSeconds).Bind(3, now).Step();
        if (step == SqliteStep::Failed) {
            return Failure(what);
        }
        if (step == SqliteStep::Row) {
            job = VerifyJob{take->Int(0), take->Int(1), ReadGame(take, 2),
                            static_cast<std::int32_t>(take->Int(11))};
            job->game.replay = take->Text(9);
            job->game.replayHash = take->Text(10);
        }
    }
    if (!transaction.Commit()) {
        return Failure(what);
    }
    return job;
}

StoreResult<bool> SqliteStore::FinishJob(std::int64_t jobId, const std::string& worker,
                                         const GameVerdict& verdict) {
    const char* what = "settling a verified game";
    Transaction transaction(*this, Transaction::Kind::Write);
    if (!transaction.Began()) {
        return Failure(what);
    }
    std::int64_t accountId = 0;
    GameSubmission game;
    {
        SqliteStatementUse held = Statement(HeldGame);
        if (!held) {
            return Failure(what);
        }
        const SqliteStep step = held->Bind(1, jobId).Bind(2, worker).Step();
        if (step == SqliteStep::Failed) {
            return Failure(what);
        }
        if (step == SqliteStep::Done) { // no longer this worker's: its verdict is not wanted
            return transaction.Commit() ? StoreResult<bool>(false) : Failure(what);
        }
        accountId = held->Int(0);
        game = ReadGame(held, 1);
    }
    GameStatus status = verdict.status;
    std::string reason = verdict.reason;
    // Only a verified play is claimed: a refused one must not bar the honest game it copies.
    if (!verdict.playKey.empty() && status == GameStatus::Verified) {
        SqliteStatementUse claim = Statement(ClaimPlay);
        if (!claim) {
            return Failure(what);
        }
        const SqliteStep step = claim->Bind(1, verdict.playKey).Bind(2, jobId).Step();
        if (step == SqliteStep::Failed) {
            return Failure(what);
        }
        if (step == SqliteStep::Done) {
            status = GameStatus::Rejected;
            reason = "reused";
        }
    }
    SqliteStatementUse settle = Statement(SettleGame);
    if (!settle ||
        !settle->Bind(1, static_cast<std::int64_t>(status)).Bind(2, reason).Bind(3, jobId).Run()) {
        return Failure(what);
    }
    if (status == GameStatus::Verified &&
        !RaiseBestValues(accountId, ScoreReport{game.gameId, game.playTypeMode, game.score,
                                                game.level, game.at, game.dailyDay})) {
        return Failure(what);
    }
    if (!transaction.Commit()) {
        return Failure(what);
    }
    return true;
}

StoreResult<std::int64_t> SqliteStore::IssueSeed(std::int64_t day, std::int32_t playTypeMode,
                                                 std::int64_t seed) {
    const char* what = "issuing a seed";
    Transaction transaction(*this, Transaction::Kind::Write);
    if (!transaction.Began()) {
        return Failure(what);
    }
    {
        SqliteStatementUse insert = Statement(InsertSeed);
        if (!insert || !insert->Bind(1, day).Bind(2, playTypeMode).Bind(3, seed).Run()) {
            return Failure(what);
        }
    }
    StoreResult<std::optional<std::int64_t>> kept = IssuedSeed(day, playTypeMode);
    if (const StoreError* error = std::get_if<StoreError>(&kept)) {
        return *error;
    }
    const std::optional<std::int64_t> stored = std::get<std::optional<std::int64_t>>(kept);
    if (!stored || !transaction.Commit()) {
        return Failure(what);
    }
    return *stored;
}

StoreResult<std::optional<std::int64_t>> SqliteStore::IssuedSeed(std::int64_t day,
                                                                 std::int32_t playTypeMode) {
    SqliteStatementUse select = Statement(SelectSeed);
    if (!select) {
        return Failure("reading an issued seed");
    }
    switch (select->Bind(1, day).Bind(2, playTypeMode).Step()) {
    case SqliteStep::Row:
        return std::optional<std::int64_t>(select->Int(0));
    case SqliteStep::Done:
        return std::optional<std::int64_t>();
    case SqliteStep::Failed:
        break;
    }
    return Failure("reading an issued seed");
}

StoreResult<Done> SqliteStore::AddNameReport(const NameReport& report) {
    SqliteStatementUse insert = Statement(InsertNameReport);
    if (!insert ||
        !insert->Bind(1, report.reporterId).Bind(2, report.accountId).Bind(3, report.at).Run()) {
        return Failure("adding a name report");
    }
    return Done{};
}

StoreResult<std::vector<NameReport>> SqliteStore::NameReports(std::int32_t limit) {
    std::vector<NameReport> reports;
    if (limit <= 0) {
        return reports;
    }
    SqliteStatementUse select = Statement(SelectNameReports);
    if (!select) {
        return Failure("reading name reports");
    }
    select->Bind(1, limit);
    SqliteStep step = select->Step();
    while (step == SqliteStep::Row) {
        reports.push_back(NameReport{select->Int(0), select->Int(1), select->Int(2)});
        step = select->Step();
    }
    if (step != SqliteStep::Done) {
        return Failure("reading name reports");
    }
    return reports;
}

StoreResult<std::optional<Account>> SqliteStore::AccountById(std::int64_t accountId) {
    SqliteStatementUse select = Statement(SelectAccountById);
    if (!select) {
        return Failure("finding an account");
    }
    switch (select->Bind(1, accountId).Step()) {
    case SqliteStep::Row:
        return std::optional<Account>(Account{select->Int(0), select->Text(1), select->Int(2)});
    case SqliteStep::Done:
        return std::optional<Account>();
    case SqliteStep::Failed:
        break;
    }
    return Failure("finding an account");
}

} // namespace zt::server
