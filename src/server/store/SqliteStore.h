#pragma once

// The store in one SQLite file. Each SqliteStore is one connection with its own cache of
// prepared statements; the file is in WAL mode, so readers on other connections go on while
// one writes, and a writer waits its turn (busy timeout) instead of failing at once. Every
// write of more than one statement is one IMMEDIATE transaction: it takes the write lock
// before it reads, so two connections cannot both read a value and then both write over it.

#include "server/store/SqliteStatement.h"
#include "server/store/Store.h"

#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

namespace zt::server {

class SqliteStore final : public Store {
public:
    // Opens the file at path, creating it when it is not there yet; its folder must exist.
    static StoreResult<std::unique_ptr<Store>> Open(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    StoreResult<std::int32_t> Migrate() override;

    StoreResult<Account> CreateAccount(const std::string& tokenHash, const std::string& name,
                                       std::int64_t now) override;
    StoreResult<std::optional<Account>> AccountByToken(const std::string& tokenHash) override;
    StoreResult<Done> SetName(std::int64_t accountId, const std::string& name) override;
    StoreResult<Done> AddTransferCode(std::int64_t accountId, const std::string& codeHash,
                                      std::int64_t expiresAt) override;
    StoreResult<std::optional<Account>> TakeTransferCode(const std::string& codeHash,
                                                         std::int64_t now,
                                                         const std::string& newTokenHash) override;

    StoreResult<Done> AddScore(std::int64_t accountId, const ScoreReport& report) override;
    StoreResult<std::vector<std::int32_t>> DailyTries(std::int64_t accountId,
                                                      std::int64_t day) override;
    StoreResult<std::vector<BoardRow>> Top(const BoardKey& board, std::int32_t count) override;
    StoreResult<std::vector<BoardRow>> Around(const BoardKey& board, std::int64_t accountId,
                                              std::int32_t each) override;

    StoreResult<GameEntry> AddGame(std::int64_t accountId, const GameSubmission& game,
                                   std::int64_t now) override;
    StoreResult<std::vector<GameEntry>> RecentGames(std::int64_t accountId,
                                                    std::int32_t limit) override;
    StoreResult<std::optional<VerifyJob>> TakeJob(const std::string& worker, std::int64_t now,
                                                  std::int64_t lockSeconds) override;
    StoreResult<bool> FinishJob(std::int64_t jobId, const std::string& worker,
                                const GameVerdict& verdict) override;
    StoreResult<std::int64_t> IssueSeed(std::int64_t day, std::int32_t playTypeMode,
                                        std::int64_t seed) override;
    StoreResult<std::optional<std::int64_t>> IssuedSeed(std::int64_t day,
                                                        std::int32_t playTypeMode) override;
    StoreResult<Done> AddNameReport(const NameReport& report) override;
    StoreResult<std::vector<NameReport>> NameReports(std::int32_t limit) override;
    StoreResult<std::optional<Account>> AccountById(std::int64_t accountId) override;

    StoreResult<Done> AddAchievements(std::int64_t accountId,
                                      const std::vector<AchievementUnlock>& unlocks) override;
    StoreResult<std::vector<AchievementUnlock>> Achievements(std::int64_t accountId) override;

    StoreResult<std::optional<CloudSave>> LoadSave(std::int64_t accountId) override;
    StoreResult<std::optional<std::int64_t>> PutSave(std::int64_t accountId, const CloudSave& save,
                                                     std::int64_t expectedRevision) override;

    StoreResult<Done> AddPlayLogRow(const PlayLogRow& row) override;
    StoreResult<Done> AddAnalyticsEvents(std::int64_t accountId,
                                         const std::vector<AnalyticsEvent>& events) override;
    StoreResult<std::vector<PlayLogRow>> PlayLogRows(PlayLogTable table, std::int64_t fromAt,
                                                     std::int64_t toAt,
                                                     std::int32_t limit) override;
    StoreResult<std::vector<AnalyticsEvent>> AnalyticsEvents(std::int64_t accountId,
                                                             std::int32_t limit) override;

private:
    // Begun when made, rolled back when it goes unless committed: a failed step anywhere leaves
    // nothing half-written.
    class Transaction {
    public:
        enum class Kind { Read, Write };
        Transaction(SqliteStore& store, Kind kind);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        bool Began() const { return open_; }
        bool Commit();

    private:
        SqliteStore& store_;
        bool open_ = false;
    };

    explicit SqliteStore(sqlite3* db) : db_(db) {}

    // The statement of sql from this connection's cache, prepared on first use; empty when it
    // does not prepare (Failure then says why). sql must outlive the store: a literal.
    SqliteStatementUse Statement(std::string_view sql);
    // Runs one statement that answers no rows, without caching it (the schema's, the pragmas').
    bool RunOnce(std::string_view sql);
    // One line: what failed, and the database's own words for why.
    StoreError Failure(std::string_view what) const;

    // The six best values a report raises, inside the caller's write transaction.
    bool RaiseBestValues(std::int64_t accountId, const ScoreReport& report);
    // The stored entry of the account's game, inside the caller's transaction.
    StoreResult<std::optional<GameEntry>> GameOf(std::int64_t accountId, const std::string& gameId);

    StoreResult<std::vector<BoardRow>> RowsAround(const BoardKey& board, const BoardRow& mine,
                                                  std::int32_t each);

    sqlite3* db_;
    std::unordered_map<std::string_view, SqliteStatement> statements_;
};

} // namespace zt::server
