// What the PostgreSQL store does beyond the contract: several processes migrating one empty
// database at once, a database restarting under a running store, and error lines that keep the
// password to themselves.

#include "PostgresBackend.h"
#include "server/store/PostgresUri.h"
#include "server/store/Store.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <unistd.h>

namespace zt::server::test {

namespace {

template <class T> T Ok(StoreResult<T> result) {
    if (const StoreError* error = std::get_if<StoreError>(&result)) {
        ADD_FAILURE() << "store error: " << error->message;
        return T{};
    }
    return std::move(std::get<T>(result));
}

template <class T> std::string ErrorOf(const StoreResult<T>& result) {
    const StoreError* error = std::get_if<StoreError>(&result);
    return error != nullptr ? error->message : std::string();
}

std::string ClusterUri() {
    std::string error;
    std::string uri = PostgresClusterUri(error);
    EXPECT_FALSE(uri.empty()) << error;
    return uri;
}

std::unique_ptr<StoreFactory> FreshDatabase() {
    return Ok(MakeFreshPostgres(ClusterUri()));
}

TEST(PostgresStore, ConnectionsMigratingAnEmptyDatabaseAtOnceMigrateItOnce) {
    std::unique_ptr<StoreFactory> factory = FreshDatabase();
    ASSERT_NE(factory, nullptr);
    constexpr int Starts = 4;
    std::vector<std::unique_ptr<Store>> stores;
    for (int i = 0; i < Starts; ++i) {
        stores.push_back(Ok(factory->Open()));
        ASSERT_NE(stores.back(), nullptr);
    }
    std::vector<StoreResult<std::int32_t>> versions(Starts, StoreError{"not run"});
    std::latch ready(Starts);
    std::vector<std::thread> threads;
    for (int i = 0; i < Starts; ++i) {
        threads.emplace_back([&, i] {
            ready.arrive_and_wait();
            versions[i] = stores[i]->Migrate();
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::int32_t first = Ok(versions[0]);
    EXPECT_GE(first, 1);
    for (const StoreResult<std::int32_t>& version : versions) {
        EXPECT_EQ(Ok(version), first);
    }
    // The schema is whole: every table the first step made is there once.
    Account account = Ok(stores[1]->CreateAccount("token", "Mika", 1000));
    EXPECT_EQ(Ok(stores[2]->AccountByToken("token"))->id, account.id);
}

TEST(PostgresStore, AnUnreachableDatabaseIsOneLineWithoutThePassword) {
    // Port 1 on loopback: nothing listens there, so the connection is refused at once.
    const std::string uri = "postgresql://zentarow:hunter2secret@127.0.0.1:1/zentarow";
    StoreResult<std::unique_ptr<StoreFactory>> factory = MakeStoreFactory(uri);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<StoreFactory>>(factory));
    std::string message = ErrorOf(std::get<std::unique_ptr<StoreFactory>>(factory)->Open());
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(message.find("hunter2secret"), std::string::npos) << message;
    EXPECT_NE(message.find("postgresql://zentarow:***@127.0.0.1:1/zentarow"), std::string::npos)
        << message;
}

TEST(PostgresStore, AWrongPasswordIsRefusedWithoutBeingRepeated) {
    std::string uri = ClusterUri();
    std::string password = PostgresUriPassword(uri);
    ASSERT_FALSE(password.empty());
    std::string wrong = uri;
    wrong.replace(wrong.find(password), password.size(), "not-" + password);
    std::string message = ErrorOf(Ok(MakeStoreFactory(wrong))->Open());
    EXPECT_NE(message.find("password authentication failed"), std::string::npos) << message;
    EXPECT_EQ(message.find(password), std::string::npos) << message;
}

// A cluster of the test's own, so that stopping it disturbs no other test of the suite.
class PrivateCluster {
public:
    PrivateCluster()
        : folder_(std::string(ZT_TEST_BINARY_DIR) + "/postgres-restart-" +
                  std::to_string(::getpid())) {}
    ~PrivateCluster() {
        Run("stop");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;

    bool Run(const std::string& command) const {
        std::string line = std::string(ZT_TEST_PG_CLUSTER_SCRIPT) + " " + command + " '" + folder_ +
                           "' >/dev/null";
        return std::system(line.c_str()) == 0;
    }
    std::string Uri() const {
        std::ifstream file(folder_ + "/url");
        std::string uri;
        std::getline(file, uri);
        return uri;
    }

private:
    std::string folder_;
};

TEST(PostgresStore, AStoreOutlivesARestartOfTheDatabase) {
    PrivateCluster cluster;
    ASSERT_TRUE(cluster.Run("start"));
    std::unique_ptr<StoreFactory> factory = Ok(MakeFreshPostgres(cluster.Uri()));
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<Store> store = Ok(factory->Open());
    ASSERT_NE(store, nullptr);
    Ok(store->Migrate());
    Account mika = Ok(store->CreateAccount("token-Mika", "Mika", 1000));

    // Down: each operation answers an error (the first finds its connection gone, the next
    // cannot open one), and none carries the password.
    ASSERT_TRUE(cluster.Run("halt"));
    std::string password = PostgresUriPassword(cluster.Uri());
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string message = ErrorOf(store->AccountByToken("token-Mika"));
        EXPECT_FALSE(message.empty()) << "attempt " << attempt;
        EXPECT_EQ(message.find(password), std::string::npos) << message;
        EXPECT_FALSE(ErrorOf(store->SetName(mika.id, "Kai")).empty()) << "attempt " << attempt;
    }

    // Back: the next operation reconnects, and what was committed before is there.
    ASSERT_TRUE(cluster.Run("start"));
    std::optional<Account> found = Ok(store->AccountByToken("token-Mika"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "Mika");
    Ok(store->SetName(mika.id, "Kai"));
    EXPECT_EQ(Ok(store->AccountByToken("token-Mika"))->name, "Kai");
}

TEST(PostgresStore, ARestartBetweenTwoOperationsGoesUnnoticed) {
    PrivateCluster cluster;
    ASSERT_TRUE(cluster.Run("start"));
    std::unique_ptr<StoreFactory> factory = Ok(MakeFreshPostgres(cluster.Uri()));
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<Store> store = Ok(factory->Open());
    ASSERT_NE(store, nullptr);
    Ok(store->Migrate());
    Account mika = Ok(store->CreateAccount("token-Mika", "Mika", 1000));
    ASSERT_TRUE(cluster.Run("halt"));
    ASSERT_TRUE(cluster.Run("start"));
    // The connection died with the old server: the write finds that out and runs again on a
    // new one, once.
    Ok(store->AddAchievements(mika.id, {{3, 2000}}));
    EXPECT_EQ(Ok(store->Achievements(mika.id)).size(), 1u);
}

TEST(StoreFactory, BothOfLibpqsSchemesNameAPostgresDatabase) {
    for (const std::string location :
         {"postgresql://u@127.0.0.1:1/db", "postgres://u@127.0.0.1/db", "postgresql:///db"}) {
        EXPECT_TRUE(
            std::holds_alternative<std::unique_ptr<StoreFactory>>(MakeStoreFactory(location)))
            << location;
    }
    for (const std::string location : {"postgresql:db", "postgre://u@host/db", "pgsql://host"}) {
        EXPECT_TRUE(std::holds_alternative<StoreError>(MakeStoreFactory(location))) << location;
    }
}

struct MaskCase {
    std::string uri;
    std::string masked;
};

TEST(MaskedPostgresUri, HidesThePasswordWhereverTheUriCarriesIt) {
    const MaskCase cases[] = {
        {"postgresql://zentarow:s3cret@127.0.0.1:5432/zentarow",
         "postgresql://zentarow:***@127.0.0.1:5432/zentarow"},
        {"postgres://u:p%40ss@db.example/zt?sslmode=require",
         "postgres://u:***@db.example/zt?sslmode=require"},
        // An '@' in the password, written as it is: the host starts after the last one.
        {"postgresql://u:a@b@host/db", "postgresql://u:***@host/db"},
        {"postgresql://host/db?user=u&password=pw&sslmode=disable",
         "postgresql://host/db?user=u&password=***&sslmode=disable"},
        {"postgresql://u:pw@host/db?password=pw2", "postgresql://u:***@host/db?password=***"},
        // Nothing to hide.
        {"postgresql://zentarow@127.0.0.1:5432/zentarow",
         "postgresql://zentarow@127.0.0.1:5432/zentarow"},
        {"postgresql:///zentarow", "postgresql:///zentarow"},
        {"postgresql://host:5432", "postgresql://host:5432"},
    };
    for (const MaskCase& c : cases) {
        EXPECT_EQ(MaskedPostgresUri(c.uri), c.masked) << c.uri;
    }
}

TEST(MaskedPostgresUri, AConnectTimeoutIsAddedUnlessTheUriHasOne) {
    EXPECT_EQ(WithConnectTimeout("postgresql://h/db", 5), "postgresql://h/db?connect_timeout=5");
    EXPECT_EQ(WithConnectTimeout("postgresql://h/db?sslmode=disable", 5),
              "postgresql://h/db?sslmode=disable&connect_timeout=5");
    EXPECT_EQ(WithConnectTimeout("postgresql://h/db?connect_timeout=1", 5),
              "postgresql://h/db?connect_timeout=1");
}

} // namespace

} // namespace zt::server::test
