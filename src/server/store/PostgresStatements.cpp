#include "server/store/PostgresStatements.h"

#include "server/store/PostgresGameStatements.h"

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
        InsertDailyTry,
        SelectDailyTries,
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
        InsertGame,
        SelectGame,
        SelectRecentGames,
        ClaimReplay,
        SettleGame,
        TakeGame,
        HeldGame,
        ClaimPlay,
        InsertSeed,
        SelectSeed,
        InsertNameReport,
        SelectNameReports,
    };
    return statements;
}

} // namespace zt::server
