#include "server/store/PostgresStore.h"

#include "server/store/PostgresConnection.h"
#include "server/store/PostgresMigrations.h"
#include "server/store/PostgresStatements.h"

#include <chrono>

namespace zt::server {

namespace {

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Account ReadAccount(const pqxx::row& row) {
    return Account{row[0].as<std::int64_t>(), row[1].as<std::string>(), row[2].as<std::int64_t>()};
}

// Applies one step unless another process did: the lock makes the look and the change one step.
void ApplyMigration(pqxx::connection& db, const PostgresMigration& migration) {
    pqxx::work transaction(db);
    transaction.exec_prepared(LockMigrations.name);
    if (!transaction.exec_prepared(MigrationApplied.name, migration.version).empty()) {
        return;
    }
    for (const char* sql : migration.statements) {
        // The schema's own text, the same on every start: nothing of a request's is in it.
        transaction.exec(sql);
    }
    transaction.exec_prepared0(RecordMigration.name, migration.version, NowSeconds());
    transaction.commit();
}

} // namespace

PostgresStore::PostgresStore(std::unique_ptr<PostgresConnection> connection)
    : connection_(std::move(connection)) {}

PostgresStore::~PostgresStore() = default;

StoreResult<std::unique_ptr<Store>> PostgresStore::Open(const std::string& uri) {
    std::unique_ptr<PostgresStore> store(
        new PostgresStore(std::make_unique<PostgresConnection>(uri)));
    StoreResult<Done> connected = store->connection_->Run<Done>(
        "connecting to PostgreSQL", [](pqxx::connection&) { return Done{}; });
    if (const StoreError* error = std::get_if<StoreError>(&connected)) {
        return *error;
    }
    return std::unique_ptr<Store>(std::move(store));
}

StoreResult<std::int32_t> PostgresStore::Migrate() {
    return connection_->Run<std::int32_t>(
        "migrating the schema", [](pqxx::connection& db) -> StoreResult<std::int32_t> {
            {
                pqxx::work transaction(db);
                transaction.exec_prepared(LockMigrations.name);
                transaction.exec(PostgresMigrationsTable);
                transaction.commit();
            }
            std::int32_t known = 0;
            for (const PostgresMigration& migration : PostgresMigrations()) {
                ApplyMigration(db, migration);
                known = migration.version;
            }
            pqxx::read_transaction transaction(db);
            auto stored = transaction.exec_prepared1(NewestMigration.name)[0].as<std::int64_t>();
            if (stored > known) {
                return StoreError{"the database's schema (version " + std::to_string(stored) +
                                  ") is newer than this server's (version " +
                                  std::to_string(known) + ")"};
            }
            return known;
        });
}

StoreResult<Account> PostgresStore::CreateAccount(const std::string& tokenHash,
                                                  const std::string& name, std::int64_t now) {
    return connection_->Run<Account>("creating an account", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        Account account{0, name, now};
        account.id =
            transaction.exec_prepared1(InsertAccount.name, name, now)[0].as<std::int64_t>();
        if (name.empty()) {
            account.name = "Player " + std::to_string(account.id);
            transaction.exec_prepared0(UpdateName.name, account.name, account.id);
        }
        transaction.exec_prepared0(InsertToken.name, tokenHash, account.id);
        transaction.commit();
        return account;
    });
}

StoreResult<std::optional<Account>> PostgresStore::AccountByToken(const std::string& tokenHash) {
    return connection_->Run<std::optional<Account>>(
        "finding an account by its token", [&](pqxx::connection& db) {
            // Every request with a token asks this first: one statement is a snapshot of its
            // own, and a transaction around it would add two round trips (BEGIN, COMMIT).
            pqxx::nontransaction transaction(db);
            pqxx::result rows = transaction.exec_prepared(SelectAccountByToken.name, tokenHash);
            return rows.empty() ? std::optional<Account>()
                                : std::optional<Account>(ReadAccount(rows[0]));
        });
}

StoreResult<Done> PostgresStore::SetName(std::int64_t accountId, const std::string& name) {
    return connection_->Run<Done>("renaming an account", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        transaction.exec_prepared(UpdateName.name, name, accountId);
        transaction.commit();
        return Done{};
    });
}

StoreResult<Done> PostgresStore::AddTransferCode(std::int64_t accountId,
                                                 const std::string& codeHash,
                                                 std::int64_t expiresAt) {
    return connection_->Run<Done>("storing a transfer code", [&](pqxx::connection& db) {
        pqxx::work transaction(db);
        transaction.exec_prepared0(InsertTransferCode.name, codeHash, accountId, expiresAt);
        transaction.commit();
        return Done{};
    });
}

StoreResult<std::optional<Account>>
PostgresStore::TakeTransferCode(const std::string& codeHash, std::int64_t now,
                                const std::string& newTokenHash) {
    return connection_->Run<std::optional<Account>>(
        "taking a transfer code", [&](pqxx::connection& db) {
            pqxx::work transaction(db);
            // A second device taking the same code at once waits for this delete's commit and
            // then finds nothing.
            pqxx::result taken = transaction.exec_prepared(TakeCode.name, codeHash);
            bool live = !taken.empty() && taken[0][1].as<std::int64_t>() > now;
            // The codes nobody came for go too: each lives minutes, so this is a handful of rows.
            transaction.exec_prepared0(DeleteExpiredCodes.name, now);
            if (!live) {
                transaction.commit();
                return std::optional<Account>();
            }
            std::int64_t accountId = taken[0][0].as<std::int64_t>();
            transaction.exec_prepared0(InsertToken.name, newTokenHash, accountId);
            Account account =
                ReadAccount(transaction.exec_prepared1(SelectAccount.name, accountId));
            transaction.commit();
            return std::optional<Account>(std::move(account));
        });
}

} // namespace zt::server
