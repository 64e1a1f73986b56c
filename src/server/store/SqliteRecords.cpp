// The per-account records of SqliteStore (achievements, the cloud save) and the logs the
// designers read (play log, analytics).

#include "platform/Json.h"
#include "server/store/SqliteStore.h"

namespace zt::server {

namespace {

const char* const UpsertAchievement = R"(INSERT INTO achievements (account_id, idx, at)
    VALUES (?, ?, ?) ON CONFLICT (account_id, idx)
    DO UPDATE SET at = excluded.at WHERE excluded.at < achievements.at)";
const char* const SelectAchievements =
    "SELECT idx, at FROM achievements WHERE account_id = ? ORDER BY idx";

const char* const SelectSave = R"(SELECT settings_json, best_scores_json, game_json, played_at,
    revision FROM saves WHERE account_id = ?)";
// The compare-and-set of a save is one statement either way, so it needs no transaction: the
// first save inserts only where there is none, a later one updates only the revision it read.
const char* const InsertFirstSave = R"(INSERT INTO saves
    (account_id, settings_json, best_scores_json, game_json, played_at, revision)
    VALUES (?, ?, ?, ?, ?, 1) ON CONFLICT (account_id) DO NOTHING RETURNING revision)";
const char* const UpdateSave = R"(UPDATE saves SET settings_json = ?, best_scores_json = ?,
    game_json = ?, played_at = ?, revision = revision + 1
    WHERE account_id = ? AND revision = ? RETURNING revision)";

const char* const InsertPlayLogRow =
    "INSERT INTO play_log (table_kind, received_at, fields_json) VALUES (?, ?, ?)";
const char* const SelectPlayLogRows = R"(SELECT received_at, fields_json FROM play_log
    WHERE table_kind = ? AND received_at >= ? AND received_at < ?
    ORDER BY received_at, id LIMIT ?)";

const char* const InsertAnalyticsEvent = R"(INSERT INTO analytics_events
    (account_id, event_id, name, parameters_json, at) VALUES (?, ?, ?, ?, ?)
    ON CONFLICT (account_id, event_id) DO NOTHING)";
const char* const SelectAnalyticsEvents = R"(SELECT event_id, name, parameters_json, at
    FROM analytics_events WHERE account_id = ? ORDER BY at, event_id LIMIT ?)";

// A play-log row's fields are kept as one JSON array of [name, value] pairs, in the order the
// form carried them (a name may come twice). Text that is not UTF-8 is replaced as JSON is
// written.
std::string FieldsJson(const std::vector<std::pair<std::string, std::string>>& fields) {
    platform::Json pairs = platform::Json::array();
    for (const auto& [name, value] : fields) {
        pairs.push_back(platform::Json::array({name, value}));
    }
    return platform::ToJsonText(pairs);
}

bool ReadFields(const std::string& text, std::vector<std::pair<std::string, std::string>>& out) {
    std::string error;
    std::optional<platform::Json> pairs =
        platform::ParseJsonText(text, platform::JsonLimits{2, 1}, error);
    if (!pairs || !pairs->is_array()) {
        return false;
    }
    for (const platform::Json& pair : *pairs) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            return false;
        }
        out.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return true;
}

} // namespace

StoreResult<Done> SqliteStore::AddAchievements(std::int64_t accountId,
                                               const std::vector<AchievementUnlock>& unlocks) {
    const char* what = "adding achievements";
    Transaction transaction(*this, Transaction::Kind::Write);
    if (!transaction.Began()) {
        return Failure(what);
    }
    for (const AchievementUnlock& unlock : unlocks) {
        SqliteStatementUse upsert = Statement(UpsertAchievement);
        if (!upsert || !upsert->Bind(1, accountId).Bind(2, unlock.index).Bind(3, unlock.at).Run()) {
            return Failure(what);
        }
    }
    if (!transaction.Commit()) {
        return Failure(what);
    }
    return Done{};
}

StoreResult<std::vector<AchievementUnlock>> SqliteStore::Achievements(std::int64_t accountId) {
    SqliteStatementUse select = Statement(SelectAchievements);
    if (!select) {
        return Failure("reading achievements");
    }
    select->Bind(1, accountId);
    std::vector<AchievementUnlock> unlocks;
    SqliteStep step = select->Step();
    for (; step == SqliteStep::Row; step = select->Step()) {
        unlocks.push_back(
            AchievementUnlock{static_cast<std::int32_t>(select->Int(0)), select->Int(1)});
    }
    if (step == SqliteStep::Failed) {
        return Failure("reading achievements");
    }
    return unlocks;
}

StoreResult<std::optional<CloudSave>> SqliteStore::LoadSave(std::int64_t accountId) {
    SqliteStatementUse select = Statement(SelectSave);
    if (!select) {
        return Failure("reading a cloud save");
    }
    switch (select->Bind(1, accountId).Step()) {
    case SqliteStep::Row:
        return std::optional<CloudSave>(CloudSave{select->Text(0), select->Text(1), select->Text(2),
                                                  select->Int(3), select->Int(4)});
    case SqliteStep::Done:
        return std::optional<CloudSave>();
    case SqliteStep::Failed:
        break;
    }
    return Failure("reading a cloud save");
}

StoreResult<std::optional<std::int64_t>>
SqliteStore::PutSave(std::int64_t accountId, const CloudSave& save, std::int64_t expectedRevision) {
    SqliteStatementUse put = Statement(expectedRevision == 0 ? InsertFirstSave : UpdateSave);
    if (!put) {
        return Failure("storing a cloud save");
    }
    if (expectedRevision == 0) {
        put->Bind(1, accountId)
            .Bind(2, save.settingsJson)
            .Bind(3, save.bestScoresJson)
            .Bind(4, save.gameJson)
            .Bind(5, save.playedAt);
    } else {
        put->Bind(1, save.settingsJson)
            .Bind(2, save.bestScoresJson)
            .Bind(3, save.gameJson)
            .Bind(4, save.playedAt)
            .Bind(5, accountId)
            .Bind(6, expectedRevision);
    }
    switch (put->Step()) {
    case SqliteStep::Row:
        return std::optional<std::int64_t>(put->Int(0));
    case SqliteStep::Done: // another device saved since this one read
        return std::optional<std::int64_t>();
    case SqliteStep::Failed:
        break;
    }
    return Failure("storing a cloud save");
}

StoreResult<Done> SqliteStore::AddPlayLogRow(const PlayLogRow& row) {
    SqliteStatementUse insert = Statement(InsertPlayLogRow);
    if (!insert || !insert->Bind(1, static_cast<std::int64_t>(row.table))
                        .Bind(2, row.receivedAt)
                        .Bind(3, FieldsJson(row.fields))
                        .Run()) {
        return Failure("adding a play-log row");
    }
    return Done{};
}

StoreResult<std::vector<PlayLogRow>> SqliteStore::PlayLogRows(PlayLogTable table,
                                                              std::int64_t fromAt,
                                                              std::int64_t toAt,
                                                              std::int32_t limit) {
    std::vector<PlayLogRow> rows;
    if (limit <= 0) { // SQLite reads a negative LIMIT as none at all
        return rows;
    }
    SqliteStatementUse select = Statement(SelectPlayLogRows);
    if (!select) {
        return Failure("reading the play log");
    }
    select->Bind(1, static_cast<std::int64_t>(table)).Bind(2, fromAt).Bind(3, toAt).Bind(4, limit);
    SqliteStep step = select->Step();
    for (; step == SqliteStep::Row; step = select->Step()) {
        PlayLogRow row{table, {}, select->Int(0)};
        if (!ReadFields(select->Text(1), row.fields)) {
            return StoreError{"reading the play log: a row's fields are not pairs of text"};
        }
        rows.push_back(std::move(row));
    }
    if (step == SqliteStep::Failed) {
        return Failure("reading the play log");
    }
    return rows;
}

StoreResult<Done> SqliteStore::AddAnalyticsEvents(std::int64_t accountId,
                                                  const std::vector<AnalyticsEvent>& events) {
    const char* what = "adding analytics events";
    Transaction transaction(*this, Transaction::Kind::Write);
    if (!transaction.Began()) {
        return Failure(what);
    }
    for (const AnalyticsEvent& event : events) {
        SqliteStatementUse insert = Statement(InsertAnalyticsEvent);
        if (!insert || !insert->Bind(1, accountId)
                            .Bind(2, event.eventId)
                            .Bind(3, event.name)
                            .Bind(4, event.parametersJson)
                            .Bind(5, event.at)
                            .Run()) {
            return Failure(what);
        }
    }
    if (!transaction.Commit()) {
        return Failure(what);
    }
    return Done{};
}

StoreResult<std::vector<AnalyticsEvent>> SqliteStore::AnalyticsEvents(std::int64_t accountId,
                                                                      std::int32_t limit) {
    std::vector<AnalyticsEvent> events;
    if (limit <= 0) {
        return events;
    }
    SqliteStatementUse select = Statement(SelectAnalyticsEvents);
    if (!select) {
        return Failure("reading analytics events");
    }
    select->Bind(1, accountId).Bind(2, limit);
    SqliteStep step = select->Step();
    for (; step == SqliteStep::Row; step = select->Step()) {
        events.push_back(
            AnalyticsEvent{select->Text(0), select->Text(1), select->Text(2), select->Int(3)});
    }
    if (step == SqliteStep::Failed) {
        return Failure("reading analytics events");
    }
    return events;
}

} // namespace zt::server
