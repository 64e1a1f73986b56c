#pragma once

// Every statement PostgresStore runs, each under the name it is prepared as. A connection
// registers them all when it opens and the server prepares each the first time it is used, so
// a statement is parsed and planned once per connection, whatever the schema was at the open.
// They are SqliteStore's statements in PostgreSQL's words ($n for ?), the same rows in the
// same order.

#include <vector>

namespace zt::server {

struct PostgresStatement {
    const char* name;
    const char* sql;
};

// Several server processes may start at once: the first to take this lock migrates, the others
// wait for its transaction and then find the step applied.
inline constexpr PostgresStatement LockMigrations{"lock_migrations",
                                                  "SELECT pg_advisory_xact_lock(7418230431)"};
inline constexpr PostgresStatement MigrationApplied{
    "migration_applied", "SELECT 1 FROM schema_migrations WHERE version = $1"};
inline constexpr PostgresStatement RecordMigration{
    "record_migration", "INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)"};
inline constexpr PostgresStatement NewestMigration{
    "newest_migration", "SELECT COALESCE(MAX(version), 0) FROM schema_migrations"};

inline constexpr PostgresStatement InsertAccount{
    "insert_account", "INSERT INTO accounts (name, created_at) VALUES ($1, $2) RETURNING id"};
inline constexpr PostgresStatement UpdateName{"update_name",
                                              "UPDATE accounts SET name = $1 WHERE id = $2"};
inline constexpr PostgresStatement InsertToken{
    "insert_token", "INSERT INTO tokens (token_hash, account_id) VALUES ($1, $2)"};
inline constexpr PostgresStatement SelectAccountByToken{"select_account_by_token",
                                                        R"(SELECT a.id, a.name, a.created_at
    FROM tokens t JOIN accounts a ON a.id = t.account_id WHERE t.token_hash = $1)"};
inline constexpr PostgresStatement SelectAccount{
    "select_account", "SELECT id, name, created_at FROM accounts WHERE id = $1"};
inline constexpr PostgresStatement InsertTransferCode{
    "insert_transfer_code",
    "INSERT INTO transfer_codes (code_hash, account_id, expires_at) VALUES ($1, $2, $3)"};
inline constexpr PostgresStatement DeleteExpiredCodes{
    "delete_expired_codes", "DELETE FROM transfer_codes WHERE expires_at <= $1"};
inline constexpr PostgresStatement TakeCode{
    "take_code",
    "DELETE FROM transfer_codes WHERE code_hash = $1 RETURNING account_id, expires_at"};

inline constexpr PostgresStatement InsertReport{"insert_report", R"(INSERT INTO score_reports
    (account_id, report_id, mode, score, level, at) VALUES ($1, $2, $3, $4, $5, $6)
    ON CONFLICT (account_id, report_id) DO NOTHING RETURNING 1)"};
inline constexpr PostgresStatement InsertDailyTry{"insert_daily_try", R"(INSERT INTO daily_tries
    (account_id, mode, day, report_id) VALUES ($1, $2, $3, $4)
    ON CONFLICT (account_id, day, mode) DO NOTHING RETURNING 1)"};
inline constexpr PostgresStatement SelectDailyTries{
    "select_daily_tries",
    "SELECT mode FROM daily_tries WHERE account_id = $1 AND day = $2 ORDER BY mode"};
inline constexpr PostgresStatement UpsertBest{"upsert_best", R"(INSERT INTO best_values
    (board, period, period_start, account_id, value, at) VALUES ($1, $2, $3, $4, $5, $6)
    ON CONFLICT (board, period, period_start, account_id)
    DO UPDATE SET value = excluded.value, at = excluded.at
    WHERE excluded.value > best_values.value)"};

// A board's order is value (higher first), then the time it was reached (earlier first), then
// the account; every board query has the board's three keys as $1 to $3.
#define ZT_BOARD_ROWS                                                                              \
    "SELECT b.account_id, a.name, b.value, b.at FROM best_values b "                               \
    "JOIN accounts a ON a.id = b.account_id "                                                      \
    "WHERE b.board = $1 AND b.period = $2 AND b.period_start = $3 "
inline constexpr PostgresStatement TopRows{"top_rows", ZT_BOARD_ROWS
                                           "ORDER BY b.value DESC, b.at, b.account_id LIMIT $4"};
#undef ZT_BOARD_ROWS
// An account's row with up to $5 rows either side, in board order, in one statement (one round
// trip and one snapshot, where a query for each side and each count took nine): its ties
// reached earlier then the better ones before it, its ties reached later then the worse ones
// after it, each side walking the board's index from the account's row outwards. Each row
// carries the counts that rank the window's first row: the rows better than it and those tied
// with it and reached earlier. No rows when the account has none on the board.
#define ZT_ON_BOARD "b.board = $1 AND b.period = $2 AND b.period_start = $3"
#define ZT_SIDE "SELECT b.account_id, b.value, b.at FROM best_values b WHERE " ZT_ON_BOARD
inline constexpr PostgresStatement AroundRows{
    "around_rows",
    "WITH me AS (" ZT_SIDE " AND b.account_id = $4), "
    "tied_before AS (" ZT_SIDE " AND b.value = (SELECT value FROM me) "
    "AND (b.at, b.account_id) < ((SELECT at FROM me), $4) "
    "ORDER BY b.at DESC, b.account_id DESC LIMIT $5), "
    "better AS (" ZT_SIDE " AND b.value > (SELECT value FROM me) "
    "ORDER BY b.value, b.at DESC, b.account_id DESC "
    "LIMIT $5 - (SELECT COUNT(*) FROM tied_before)), "
    "tied_after AS (" ZT_SIDE " AND b.value = (SELECT value FROM me) "
    "AND (b.at, b.account_id) > ((SELECT at FROM me), $4) ORDER BY b.at, b.account_id LIMIT $5), "
    "worse AS (" ZT_SIDE " AND b.value < (SELECT value FROM me) "
    "ORDER BY b.value DESC, b.at, b.account_id LIMIT $5 - (SELECT COUNT(*) FROM tied_after)), "
    "window_rows AS (SELECT * FROM tied_before UNION ALL SELECT * FROM better "
    "UNION ALL SELECT * FROM me UNION ALL SELECT * FROM tied_after UNION ALL SELECT * FROM worse), "
    "first_row AS (SELECT * FROM window_rows ORDER BY value DESC, at, account_id LIMIT 1) "
    // The name is looked up row by row: a join lets the planner hash the whole accounts table
    // for the seven rows of a window.
    "SELECT w.account_id, (SELECT a.name FROM accounts a WHERE a.id = w.account_id), w.value, "
    "w.at, "
    "(SELECT COUNT(*) FROM best_values b WHERE " ZT_ON_BOARD
    " AND b.value > (SELECT value FROM first_row)), "
    "(SELECT COUNT(*) FROM best_values b WHERE " ZT_ON_BOARD
    " AND b.value = (SELECT value FROM first_row) "
    "AND (b.at, b.account_id) < ((SELECT at FROM first_row), (SELECT account_id FROM first_row))) "
    "FROM window_rows w ORDER BY w.value DESC, w.at, w.account_id"};
#undef ZT_SIDE
#undef ZT_ON_BOARD

inline constexpr PostgresStatement UpsertAchievement{
    "upsert_achievement", R"(INSERT INTO achievements (account_id, idx, at)
    VALUES ($1, $2, $3) ON CONFLICT (account_id, idx)
    DO UPDATE SET at = excluded.at WHERE excluded.at < achievements.at)"};
inline constexpr PostgresStatement SelectAchievements{
    "select_achievements", "SELECT idx, at FROM achievements WHERE account_id = $1 ORDER BY idx"};

inline constexpr PostgresStatement SelectSave{
    "select_save", R"(SELECT settings_json, best_scores_json, game_json, played_at,
    revision FROM saves WHERE account_id = $1)"};
// The compare-and-set of a save is one statement either way: the first save inserts only where
// there is none, a later one updates only the revision it read (a concurrent one waits for the
// other's commit and then finds the revision moved on).
inline constexpr PostgresStatement InsertFirstSave{"insert_first_save", R"(INSERT INTO saves
    (account_id, settings_json, best_scores_json, game_json, played_at, revision)
    VALUES ($1, $2, $3, $4, $5, 1) ON CONFLICT (account_id) DO NOTHING RETURNING revision)"};
inline constexpr PostgresStatement UpdateSave{
    "update_save", R"(UPDATE saves SET settings_json = $1, best_scores_json = $2,
    game_json = $3, played_at = $4, revision = revision + 1
    WHERE account_id = $5 AND revision = $6 RETURNING revision)"};

inline constexpr PostgresStatement InsertPlayLogRow{
    "insert_play_log_row",
    "INSERT INTO play_log (table_kind, received_at, fields_json) VALUES ($1, $2, $3)"};
inline constexpr PostgresStatement SelectPlayLogRows{
    "select_play_log_rows", R"(SELECT received_at, fields_json FROM play_log
    WHERE table_kind = $1 AND received_at >= $2 AND received_at < $3
    ORDER BY received_at, id LIMIT $4)"};

inline constexpr PostgresStatement InsertAnalyticsEvent{"insert_analytics_event",
                                                        R"(INSERT INTO analytics_events
    (account_id, event_id, name, parameters_json, at) VALUES ($1, $2, $3, $4, $5)
    ON CONFLICT (account_id, event_id) DO NOTHING)"};
inline constexpr PostgresStatement SelectAnalyticsEvents{
    "select_analytics_events", R"(SELECT event_id, name, parameters_json, at
    FROM analytics_events WHERE account_id = $1 ORDER BY at, event_id LIMIT $2)"};

// All of the above, for a new connection to register.
const std::vector<PostgresStatement>& PostgresStatements();

} // namespace zt::server
