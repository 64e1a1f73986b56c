#include "server/store/SqliteStore.h"

#include "server/store/SqliteMigrations.h"

#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace zt::server {

namespace {

// How long a connection waits for another's write lock before it gives up: longer than any
// one write takes, short enough that a stuck database answers the client "unavailable".
constexpr int BusyTimeoutMs = 5000;

const char* const BeginRead = "BEGIN";
const char* const BeginWrite = "BEGIN IMMEDIATE";
const char* const CommitSql = "COMMIT";
const char* const RollbackSql = "ROLLBACK";

const char* const CreateMigrationsTable = R"(CREATE TABLE IF NOT EXISTS schema_migrations (
    version INTEGER PRIMARY KEY,
    applied_at BIGINT NOT NULL))";
const char* const MigrationApplied = "SELECT 1 FROM schema_migrations WHERE version = ?";
const char* const RecordMigration =
    "INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)";
const char* const NewestMigration = "SELECT COALESCE(MAX(version), 0) FROM schema_migrations";

const char* const InsertAccount =
    "INSERT INTO accounts (name, created_at) VALUES (?, ?) RETURNING id";
const char* const UpdateName = "UPDATE accounts SET name = ? WHERE id = ?";
const char* const InsertToken = "INSERT INTO tokens (token_hash, account_id) VALUES (?, ?)";
const char* const SelectAccountByToken = R"(SELECT a.id, a.name, a.created_at
    FROM tokens t JOIN accounts a ON a.id = t.account_id WHERE t.token_hash = ?)";
const char* const SelectAccount = "SELECT id, name, created_at FROM accounts WHERE id = ?";
const char* const InsertTransferCode =
    "INSERT INTO transfer_codes (code_hash, account_id, expires_at) VALUES (?, ?, ?)";
const char* const DeleteExpiredCodes = "DELETE FROM transfer_codes WHERE expires_at <= ?";
const char* const TakeCode =
    "DELETE FROM transfer_codes WHERE code_hash = ? RETURNING account_id, expires_at";

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Account ReadAccount(const SqliteStatementUse& statement) {
    return Account{statement->Int(0), statement->Text(1), statement->Int(2)};
}

} // namespace

SqliteStore::Transaction::Transaction(SqliteStore& store, Kind kind) : store_(store) {
    SqliteStatementUse begin = store_.Statement(kind == Kind::Write ? BeginWrite : BeginRead);
    open_ = begin && begin->Run();
}

SqliteStore::Transaction::~Transaction() {
    if (open_) {
        SqliteStatementUse rollback = store_.Statement(RollbackSql);
        if (rollback) {
            rollback->Run();
        }
    }
}

bool SqliteStore::Transaction::Commit() {
    SqliteStatementUse commit = store_.Statement(CommitSql);
    if (commit && commit->Run()) {
        open_ = false;
        return true;
    }
    return false;
}

StoreResult<std::unique_ptr<Store>> SqliteStore::Open(const std::string& path) {
    sqlite3* db = nullptr;
    // One thread uses a connection at a time, so SQLite's own mutex would only cost.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        StoreError error{"opening the SQLite database " + path + ": " +
                         (db != nullptr ? sqlite3_errmsg(db) : "out of memory")};
        sqlite3_close(db);
        return error;
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    if (!store->RunOnce("PRAGMA foreign_keys = ON")) {
        return store->Failure("turning on foreign keys in " + path);
    }
    // Switching a new file to WAL needs it to itself for a moment, and SQLite does not wait for
    // that lock: a second process opening the same new file at once retries a few times.
    bool wal = false;
    for (int attempt = 0; attempt < 50 && !wal; ++attempt) {
        wal = store->RunOnce("PRAGMA journal_mode = WAL");
        if (!wal && sqlite3_errcode(db) != SQLITE_BUSY) {
            break;
        }
        if (!wal) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (!wal) {
        return store->Failure("switching " + path + " to WAL");
    }
    // In WAL mode NORMAL loses no committed write to a crash of the process, only to one of
    // the machine, and saves a sync per transaction.
    if (!store->RunOnce("PRAGMA synchronous = NORMAL")) {
        return store->Failure("setting the sync mode of " + path);
    }
    return std::unique_ptr<Store>(std::move(store));
}

SqliteStore::~SqliteStore() {
    statements_.clear();
    sqlite3_close(db_);
}

SqliteStatementUse SqliteStore::Statement(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        SqliteStatement statement;
        if (!SqliteStatement::Prepare(db_, sql, statement)) {
            return SqliteStatementUse(nullptr);
        }
        found = statements_.emplace(sql, std::move(statement)).first;
    }
    return SqliteStatementUse(&found->second);
}

bool SqliteStore::RunOnce(std::string_view sql) {
    SqliteStatement statement;
    return SqliteStatement::Prepare(db_, sql, statement) && statement.Run();
}

StoreError SqliteStore::Failure(std::string_view what) const {
    return StoreError{std::string(what) + ": " + sqlite3_errmsg(db_)};
}

StoreResult<std::int32_t> SqliteStore::Migrate() {
    {
        Transaction transaction(*this, Transaction::Kind::Write);
        if (!transaction.Began() || !RunOnce(CreateMigrationsTable) || !transaction.Commit()) {
            return Failure("creating the table of migrations");
        }
    }
    std::int32_t known = 0;
    for (const SqliteMigration& migration : SqliteMigrations()) {
        known = migration.version;
        std::string what = "applying migration " + std::to_string(migration.version);
        // Another process may have applied it since this one looked: the write lock taken first
        // makes the look and the change one step.
        Transaction transaction(*this, Transaction::Kind::Write);
        if (!transaction.Began()) {
            return Failure(what);
        }
        SqliteStatementUse applied = Statement(MigrationApplied);
        if (!applied) {
            return Failure(what);
        }
        applied->Bind(1, migration.version);
        SqliteStep step = applied->Step();
        if (step == SqliteStep::Failed) {
            return Failure(what);
        }
        if (step == SqliteStep::Row) {
            continue;
        }
        for (const char* sql : migration.statements) {
            if (!RunOnce(sql)) {
                return Failure(what);
            }
        }
        SqliteStatementUse record = Statement(RecordMigration);
        if (!record || !record->Bind(1, migration.version).Bind(2, NowSeconds()).Run() ||
            !transaction.Commit()) {
            return Failure(what);
        }
    }
    SqliteStatementUse newest = Statement(NewestMigration);
    if (!newest || newest->Step() != SqliteStep::Row) {
        return Failure("reading the schema's version");
    }
    std::int64_t stored = newest->Int(0);
    if (stored > known) {
        return StoreError{"the database's schema (version " + std::to_string(stored) +
                          ") is newer than this server's (version " + std::to_string(known) + ")"};
    }
    return known;
}

StoreResult<Account> SqliteStore::CreateAccount(const std::string& tokenHash,
                                                const std::string& name, std::int64_t now) {
    Transaction transaction(*this, Transaction::Kind::Write);
    if (!transaction.Began()) {
        return Failure("creating an account");
    }
    Account account{0, name, now};
    {
        SqliteStatementUse insert = Statement(InsertAccount);
        if (!insert || insert->Bind(1, name).Bind(2, now).Step() != SqliteStep::Row) {
            return Failure("creating an account");
        }
        account.id = insert->Int(0);
    }
    if (name.empty()) {
        account.name = "Player " + std::to_string(account.id);
        SqliteStatementUse rename = Statement(UpdateName);
        if (!rename || !rename->Bind(1, account.name).Bind(2, account.id).Run()) {
            return Failure("naming a new account");
        }
    }
    SqliteStatementUse token = Statement(InsertToken);
    if (!token || !token->Bind(1, tokenHash).Bind(2, account.id).Run() || !transaction.Commit()) {
        return Failure("storing a new account's token");
    }
    return account;
}

StoreResult<std::optional<Account>> SqliteStore::AccountByToken(const std::string& tokenHash) {
    SqliteStatementUse select = Statement(SelectAccountByToken);
    if (!select) {
        return Failure("finding an account by its token");
    }
    switch (select->Bind(1, tokenHash).Step()) {
    case SqliteStep::Row:
        return std::optional<Account>(ReadAccount(select));
    case SqliteStep::Done:
        return std::optional<Account>();
    case SqliteStep::Failed:
        break;
    }
    return Failure("finding an account by its token");
}

StoreResult<Done> SqliteStore::SetName(std::int64_t accountId, const std::string& name) {
    SqliteStatementUse update = Statement(UpdateName);
    if (!update || !update->Bind(1, name).Bind(2, accountId).Run()) {
        return Failure("renaming an account");
    }
    return Done{};
}

StoreResult<Done> SqliteStore::AddTransferCode(std::int64_t accountId, const std::string& codeHash,
                                               std::int64_t expiresAt) {
    SqliteStatementUse insert = Statement(InsertTransferCode);
    if (!insert || !insert->Bind(1, codeHash).Bind(2, accountId).Bind(3, expiresAt).Run()) {
        return Failure("storing a transfer code");
    }
    return Done{};
}

StoreResult<std::optional<Account>> SqliteStore::TakeTransferCode(const std::string& codeHash,
                                                                  std::int64_t now,
                                                                  const std::string& newTokenHash) {
    const char* what = "taking a transfer code";
    Transaction transaction(*this, Transaction::Kind::Write);
    if (!transaction.Began()) {
        return Failure(what);
    }
    std::int64_t accountId = 0;
    {
        SqliteStatementUse take = Statement(TakeCode);
        if (!take) {
            return Failure(what);
        }
        SqliteStep step = take->Bind(1, codeHash).Step();
        if (step == SqliteStep::Failed) {
            return Failure(what);
        }
        bool live = step == SqliteStep::Row && take->Int(1) > now;
        accountId = live ? take->Int(0) : 0;
    }
    // The codes nobody came for go too: each lives minutes, so this is a handful of rows.
    SqliteStatementUse expired = Statement(DeleteExpiredCodes);
    if (!expired || !expired->Bind(1, now).Run()) {
        return Failure(what);
    }
    if (accountId == 0) {
        if (!transaction.Commit()) {
            return Failure(what);
        }
        return std::optional<Account>();
    }
    SqliteStatementUse token = Statement(InsertToken);
    if (!token || !token->Bind(1, newTokenHash).Bind(2, accountId).Run()) {
        return Failure(what);
    }
    SqliteStatementUse select = Statement(SelectAccount);
    if (!select || select->Bind(1, accountId).Step() != SqliteStep::Row) {
        return Failure(what);
    }
    Account account = ReadAccount(select);
    if (!transaction.Commit()) {
        return Failure(what);
    }
    return std::optional<Account>(std::move(account));
}

} // namespace zt::server
