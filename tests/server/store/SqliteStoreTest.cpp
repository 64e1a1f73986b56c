// What only the SQLite backend has: its file, and a schema a newer server left behind.

#include "StoreContract.h"
#include "support/TemporaryDataFolder.h"

#include <fstream>
#include <sqlite3.h>
#include <thread>

namespace zt::server::test {

namespace {

std::unique_ptr<Store> OpenAt(const std::string& path) {
    std::unique_ptr<StoreFactory> factory = Ok(MakeStoreFactory("sqlite:" + path));
    return factory ? Ok(factory->Open()) : nullptr;
}

TEST(SqliteStore, AFileThatIsNoDatabaseIsAnErrorNamingIt) {
    zt::test::TemporaryDataFolder folder;
    std::ofstream(folder.File("store.db")) << "not a database, only text long enough to be read";
    std::unique_ptr<StoreFactory> factory =
        Ok(MakeStoreFactory("sqlite:" + folder.File("store.db")));
    ASSERT_NE(factory, nullptr);
    StoreResult<std::unique_ptr<Store>> opened = factory->Open();
    ASSERT_TRUE(std::holds_alternative<StoreError>(opened));
    const std::string& message = std::get<StoreError>(opened).message;
    EXPECT_NE(message.find(folder.File("store.db")), std::string::npos) << message;
    EXPECT_NE(message.find("not a database"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

TEST(SqliteStore, ASchemaNewerThanTheServerIsRefused) {
    zt::test::TemporaryDataFolder folder;
    std::string path = folder.File("store.db");
    {
        std::unique_ptr<Store> store = OpenAt(path);
        ASSERT_NE(store, nullptr);
        Ok(store->Migrate());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO schema_migrations VALUES (999, 0)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    StoreResult<std::int32_t> version = OpenAt(path)->Migrate();
    ASSERT_TRUE(std::holds_alternative<StoreError>(version));
    EXPECT_NE(std::get<StoreError>(version).message.find("999"), std::string::npos);
}

TEST(SqliteStore, TheFileIsInWalMode) {
    zt::test::TemporaryDataFolder folder;
    std::string path = folder.File("store.db");
    std::unique_ptr<Store> store = OpenAt(path);
    ASSERT_NE(store, nullptr);
    Ok(store->Migrate());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(SqliteStore, TwoProcessesStartingOnANewFileAtOnceBothMigrate) {
    // Each round a new file: switching it to WAL is the step that cannot simply wait its turn.
    for (int round = 0; round < 5; ++round) {
        zt::test::TemporaryDataFolder folder;
        std::string path = folder.File("store.db");
        StoreResult<std::int32_t> other = StoreError{};
        std::thread thread([&] {
            std::unique_ptr<Store> store = OpenAt(path);
            other = store ? store->Migrate() : StoreError{"no store"};
        });
        std::unique_ptr<Store> store = OpenAt(path);
        StoreResult<std::int32_t> own = store ? store->Migrate() : StoreError{"no store"};
        thread.join();
        EXPECT_EQ(Ok(std::move(own)), Ok(std::move(other))) << "round " << round;
    }
}

} // namespace

} // namespace zt::server::test
