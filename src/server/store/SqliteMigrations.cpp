#include "server/store/SqliteMigrations.h"

namespace zt::server {

namespace {

// The tables the server started with. Plain types and upserts only, so that PostgreSQL's copy
// differs in nothing but how an account's id is drawn (INTEGER PRIMARY KEY is SQLite's).
//
// A board is mode * 2 + value (0 score, 1 level); a period 0 all time, 1 week, 2 today, keyed
// by its first day (0 for all time). The index on best_values is the board's own order, so the
// top of a board and the count of better rows are both read off it.
const std::vector<const char*> FirstTables = {
    R"(CREATE TABLE accounts (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL,
        created_at BIGINT NOT NULL))",
    R"(CREATE TABLE tokens (
        token_hash TEXT PRIMARY KEY,
        account_id BIGINT NOT NULL REFERENCES accounts (id)))",
    R"(CREATE TABLE transfer_codes (
        code_hash TEXT PRIMARY KEY,
        account_id BIGINT NOT NULL REFERENCES accounts (id),
        expires_at BIGINT NOT NULL))",
    R"(CREATE INDEX transfer_codes_expiry ON transfer_codes (expires_at))",
    R"(CREATE TABLE score_reports (
        account_id BIGINT NOT NULL REFERENCES accounts (id),
        report_id TEXT NOT NULL,
        mode INTEGER NOT NULL,
        score BIGINT NOT NULL,
        level INTEGER NOT NULL,
        at BIGINT NOT NULL,
        UNIQUE (account_id, report_id)))",
    R"(CREATE TABLE best_values (
        board INTEGER NOT NULL,
        period INTEGER NOT NULL,
        period_start BIGINT NOT NULL,
        account_id BIGINT NOT NULL REFERENCES accounts (id),
        value BIGINT NOT NULL,
        at BIGINT NOT NULL,
        PRIMARY KEY (board, period, period_start, account_id)))",
    R"(CREATE INDEX best_values_order
        ON best_values (board, period, period_start, value DESC, at, account_id))",
    R"(CREATE TABLE achievements (
        account_id BIGINT NOT NULL REFERENCES accounts (id),
        idx INTEGER NOT NULL,
        at BIGINT NOT NULL,
        PRIMARY KEY (account_id, idx)))",
    R"(CREATE TABLE saves (
        account_id BIGINT PRIMARY KEY REFERENCES accounts (id),
        settings_json TEXT NOT NULL,
        best_scores_json TEXT NOT NULL,
        game_json TEXT NOT NULL,
        played_at BIGINT NOT NULL,
        revision BIGINT NOT NULL))",
    R"(CREATE TABLE play_log (
        id INTEGER PRIMARY KEY,
        table_kind INTEGER NOT NULL,
        received_at BIGINT NOT NULL,
        fields_json TEXT NOT NULL))",
    R"(CREATE INDEX play_log_received ON play_log (table_kind, received_at, id))",
    // Events come from devices without an account too (account 0), so no reference here.
    R"(CREATE TABLE analytics_events (
        account_id BIGINT NOT NULL,
        event_id TEXT NOT NULL,
        name TEXT NOT NULL,
        parameters_json TEXT NOT NULL,
        at BIGINT NOT NULL,
        UNIQUE (account_id, event_id)))",
};

// The games sent with their replays, which are also the verifiers' queue: a Pending game is a
// job, taken by the verifier named in locked_by until locked_until. A free game's daily is -1.
// A replay's bytes and a play are each claimed once, by the first game that has them.
const std::vector<const char*> GamesTables = {
    R"(CREATE TABLE games (
        id INTEGER PRIMARY KEY,
        account_id BIGINT NOT NULL REFERENCES accounts (id),
        game_id TEXT NOT NULL,
        mode INTEGER NOT NULL,
        score BIGINT NOT NULL,
        level INTEGER NOT NULL,
        seed BIGINT NOT NULL,
        daily BIGINT NOT NULL,
        at BIGINT NOT NULL,
        replay TEXT NOT NULL,
        replay_hash TEXT NOT NULL,
        status INTEGER NOT NULL,
        reason TEXT NOT NULL,
        attempts INTEGER NOT NULL,
        locked_by TEXT NOT NULL,
        locked_until BIGINT NOT NULL,
        received_at BIGINT NOT NULL,
        UNIQUE (account_id, game_id)))",
    R"(CREATE INDEX games_queue ON games (status, id))",
    R"(CREATE INDEX games_of_account ON games (account_id, id))",
    R"(CREATE TABLE replay_claims (
        replay_hash TEXT PRIMARY KEY,
        game BIGINT NOT NULL REFERENCES games (id)))",
    R"(CREATE TABLE play_claims (
        play_key TEXT PRIMARY KEY,
        game BIGINT NOT NULL REFERENCES games (id)))",
    R"(CREATE TABLE issued_seeds (
        day BIGINT NOT NULL,
        mode INTEGER NOT NULL,
        seed BIGINT NOT NULL,
        PRIMARY KEY (day, mode)))",
    R"(CREATE TABLE name_reports (
        reporter_id BIGINT NOT NULL REFERENCES accounts (id),
        account_id BIGINT NOT NULL REFERENCES accounts (id),
        at BIGINT NOT NULL,
        PRIMARY KEY (reporter_id, account_id)))",
};

// The daily challenge: which game was an account's first try of a day's seed in each way of
// playing, the one ranked (a later try is kept as any game, and ranked nowhere).
const std::vector<const char*> DailyTries = {
    R"(CREATE TABLE daily_tries (
        account_id BIGINT NOT NULL REFERENCES accounts (id),
        mode INTEGER NOT NULL,
        day BIGINT NOT NULL,
        report_id TEXT NOT NULL,
        PRIMARY KEY (account_id, day, mode)))",
};

} // namespace

const std::vector<SqliteMigration>& SqliteMigrations() {
    static const std::vector<SqliteMigration> migrations = {
        {1, FirstTables},
        {2, GamesTables},
        {3, DailyTries},
    };
    return migrations;
}

} // namespace zt::server
