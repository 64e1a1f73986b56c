#pragma once

// The statements of PostgresStore's games, its verifiers' queue, the issued seeds and the name
// reports: SqliteStore's in PostgreSQL's words, but for the take, which skips the rows other
// verifiers hold locked instead of waiting for them.

#include "server/store/PostgresStatements.h"

namespace zt::server {

#define ZT_GAME_COLUMNS "game_id, mode, score, level, seed, daily, at"

inline constexpr PostgresStatement InsertGame{
    "insert_game", "INSERT INTO games (account_id, " ZT_GAME_COLUMNS
                   ", replay, replay_hash, status, reason, attempts, locked_by, locked_until, "
                   "received_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, 0, "
                   "'', 0, $13) ON CONFLICT (account_id, game_id) DO NOTHING RETURNING id"};
inline constexpr PostgresStatement SelectGame{
    "select_game", "SELECT " ZT_GAME_COLUMNS ", status, reason, received_at "
                   "FROM games WHERE account_id = $1 AND game_id = $2"};
inline constexpr PostgresStatement SelectRecentGames{
    "select_recent_games", "SELECT " ZT_GAME_COLUMNS ", status, reason, received_at "
                           "FROM games WHERE account_id = $1 ORDER BY id DESC LIMIT $2"};
inline constexpr PostgresStatement ClaimReplay{
    "claim_replay", "INSERT INTO replay_claims (replay_hash, game) VALUES ($1, $2) "
                    "ON CONFLICT DO NOTHING RETURNING 1"};
inline constexpr PostgresStatement SettleGame{
    "settle_game",
    "UPDATE games SET status = $1, reason = $2, locked_by = '', locked_until = 0 WHERE id = $3"};
// The oldest free game: SKIP LOCKED passes over the rows another verifier is taking right now,
// so verifiers never queue behind each other's takes.
inline constexpr PostgresStatement TakeGame{
    "take_game", "UPDATE games SET locked_by = $1, locked_until = $2, attempts = attempts + 1 "
                 "WHERE id = (SELECT id FROM games WHERE status = 0 AND locked_until <= $3 "
                 "ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED) "
                 "RETURNING id, account_id, " ZT_GAME_COLUMNS ", replay, replay_hash, attempts"};
inline constexpr PostgresStatement HeldGame{
    "held_game", "SELECT account_id, " ZT_GAME_COLUMNS " FROM games "
                 "WHERE id = $1 AND status = 0 AND locked_by = $2 FOR UPDATE"};
inline constexpr PostgresStatement ClaimPlay{
    "claim_play", "INSERT INTO play_claims (play_key, game) VALUES ($1, $2) "
                  "ON CONFLICT DO NOTHING RETURNING 1"};
inline constexpr PostgresStatement InsertSeed{
    "insert_seed",
    "INSERT INTO issued_seeds (day, mode, seed) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING"};
inline constexpr PostgresStatement SelectSeed{
    "select_seed", "SELECT seed FROM issued_seeds WHERE day = $1 AND mode = $2"};
inline constexpr PostgresStatement InsertNameReport{
    "insert_name_report", "INSERT INTO name_reports (reporter_id, account_id, at) "
                          "VALUES ($1, $2, $3) ON CONFLICT DO NOTHING"};
inline constexpr PostgresStatement SelectNameReports{
    "select_name_reports",
    "SELECT reporter_id, account_id, at FROM name_reports ORDER BY at, reporter_id LIMIT $1"};

#undef ZT_GAME_COLUMNS

} // namespace zt::server
