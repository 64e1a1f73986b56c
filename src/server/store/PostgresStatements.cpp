#include "server/store/PostgresStatements.h"

namespace zt::server {

const std::vector<PostgresStatement>& PostgresStatements() {
    static const std::vector<PostgresStatement> statements = {
        LockMigrations,
        MigrationApplied,
        RecordMigration,
        NewestMigration,
        InsertAccount,
        UpdateName,
        InsertToken,
        SelectAccountByToken,
        SelectAccount,
        InsertTransferCode,
        DeleteExpiredCodes,
        TakeCode,
        InsertReport,
        UpsertBest,
        TopRows,
        AroundRows,
        UpsertAchievement,
        SelectAchievements,
        SelectSave,
        InsertFirstSave,
        UpdateSave,
        InsertPlayLogRow,
        SelectPlayLogRows,
        InsertAnalyticsEvent,
        SelectAnalyticsEvents,
    };
    return statements;
}

} // namespace zt::server
