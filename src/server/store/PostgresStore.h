#pragma once

// The store in a PostgreSQL database, for a deployment: any number of server processes, each
// with a PostgresStore per worker, share one database. Each store is one connection on which
// every statement is prepared once; every write of more than one statement is one transaction,
// and a reading of several statements (the rows around an account) one snapshot. The schema and
// the answers are SqliteStore's, row for row.

#include "server/store/Store.h"

#include <memory>
#include <string>

namespace zt::server {

class PostgresConnection;

class PostgresStore final : public Store {
public:
    // Connects to the database the URI names (libpq's postgresql://...), answering an error when
    // it cannot be reached.
    static StoreResult<std::unique_ptr<Store>> Open(const std::string& uri);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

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
    explicit PostgresStore(std::unique_ptr<PostgresConnection> connection);

    std::unique_ptr<PostgresConnection> connection_;
};

} // namespace zt::server
