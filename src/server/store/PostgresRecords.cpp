// The per-account records of PostgresStore (achievements, the cloud save) and the logs the
// designers read (play log, analytics).

#include "server/store/PlayLogFields.h"
#include "server/store/PostgresConnection.h"
#include "server/store/PostgresStatements.h"
#include "server/store/PostgresStore.h"

namespace zt::server {

StoreResult<Done> PostgresStore::AddAchievements(std::int64_t accountId,
                                                 const std::vector<AchievementUnlock>& unlocks) {
    return connection_->Run<Done>("adding achievements", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        for (const AchievementUnlock& unlock : unlocks) {
            transaction.exec_prepared0(UpsertAchievement.name, accountId, unlock.index, unlock.at);
        }
        transaction.commit();
        return Done{};
    });
}

StoreResult<std::vector<AchievementUnlock>> PostgresStore::Achievements(std::int64_t accountId) {
    return connection_->Run<std::vector<AchievementUnlock>>(
        "reading achievements", [&](pqxx::connection& db) {
            pqxx::read_transaction transaction(db);
            std::vector<AchievementUnlock> unlocks;
            for (const pqxx::row& row :
                 transaction.exec_prepared(SelectAchievements.name, accountId)) {
                unlocks.push_back(
                    AchievementUnlock{row[0].as<std::int32_t>(), row[1].as<std::int64_t>()});
            }
            return unlocks;
        });
}

StoreResult<std::optional<CloudSave>> PostgresStore::LoadSave(std::int64_t accountId) {
    return connection_->Run<std::optional<CloudSave>>(
        "reading a cloud save", [&](pqxx::connection& db) {
            pqxx::read_transaction transaction(db);
            pqxx::result rows = transaction.exec_prepared(SelectSave.name, accountId);
            if (rows.empty()) {
                return std::optional<CloudSave>();
            }
            const pqxx::row& row = rows[0];
            return std::optional<CloudSave>(CloudSave{
                row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::string>(),
                row[3].as<std::int64_t>(), row[4].as<std::int64_t>()});
        });
}

StoreResult<std::optional<std::int64_t>> PostgresStore::PutSave(std::int64_t accountId,
                                                                const CloudSave& save,
                                                                std::int64_t expectedRevision) {
    return connection_->Run<std::optional<std::int64_t>>(
        "storing a cloud save", [&](pqxx::connection& db) {
            pqxx::work transaction(db);
            pqxx::result put =
                expectedRevision == 0
                    ? transaction.exec_prepared(InsertFirstSave.name, accountId, save.settingsJson,
                                                save.bestScoresJson, save.gameJson, save.playedAt)
                    : transaction.exec_prepared(UpdateSave.name, save.settingsJson,
                                                save.bestScoresJson, save.gameJson, save.playedAt,
                                                accountId, expectedRevision);
            transaction.commit();
            if (put.empty()) { // another device saved since this one read
                return std::optional<std::int64_t>();
            }
            return std::optional<std::int64_t>(put[0][0].as<std::int64_t>());
        });
}

StoreResult<Done> PostgresStore::AddPlayLogRow(const PlayLogRow& row) {
    return connection_->Run<Done>("adding a play-log row", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        transaction.exec_prepared0(InsertPlayLogRow.name, static_cast<std::int64_t>(row.table),
                                   row.receivedAt, PlayLogFieldsJson(row.fields));
        transaction.commit();
        return Done{};
    });
}

StoreResult<std::vector<PlayLogRow>> PostgresStore::PlayLogRows(PlayLogTable table,
                                                                std::int64_t fromAt,
                                                                std::int64_t toAt,
                                                                std::int32_t limit) {
    if (limit <= 0) { // PostgreSQL refuses a negative LIMIT
        return std::vector<PlayLogRow>();
    }
    return connection_->Run<std::vector<PlayLogRow>>(
        "reading the play log", [&](pqxx::connection& db) -> StoreResult<std::vector<PlayLogRow>> {
            pqxx::read_transaction transaction(db);
            std::vector<PlayLogRow> rows;
            for (const pqxx::row& stored :
                 transaction.exec_prepared(SelectPlayLogRows.name, static_cast<std::int64_t>(table),
                                           fromAt, toAt, limit)) {
                PlayLogRow row{table, {}, stored[0].as<std::int64_t>()};
                if (!ReadPlayLogFields(stored[1].as<std::string>(), row.fields)) {
                    return StoreError{"reading the play log: a row's fields are not pairs of text"};
                }
                rows.push_back(std::move(row));
            }
            return rows;
        });
}

StoreResult<Done> PostgresStore::AddAnalyticsEvents(std::int64_t accountId,
                                                    const std::vector<AnalyticsEvent>& events) {
    return connection_->Run<Done>("adding analytics events", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        for (const AnalyticsEvent& event : events) {
            transaction.exec_prepared0(InsertAnalyticsEvent.name, accountId, event.eventId,
                                       event.name, event.parametersJson, event.at);
        }
        transaction.commit();
        return Done{};
    });
}

StoreResult<std::vector<AnalyticsEvent>> PostgresStore::AnalyticsEvents(std::int64_t accountId,
                                                                        std::int32_t limit) {
    if (limit <= 0) {
        return std::vector<AnalyticsEvent>();
    }
    return connection_->Run<std::vector<AnalyticsEvent>>(
        "reading analytics events", [&](pqxx::connection& db) {
            pqxx::read_transaction transaction(db);
            std::vector<AnalyticsEvent> events;
            for (const pqxx::row& row :
                 transaction.exec_prepared(SelectAnalyticsEvents.name, accountId, limit)) {
                events.push_back(AnalyticsEvent{row[0].as<std::string>(), row[1].as<std::string>(),
                                                row[2].as<std::string>(),
                                                row[3].as<std::int64_t>()});
            }
            return events;
        });
}

} // namespace zt::server
