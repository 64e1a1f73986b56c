#include "PostgresBackend.h"

#include <atomic>
#include <fstream>
#include <pqxx/pqxx>
#include <random>
#include <unistd.h>

namespace zt::server::test {

namespace {

// The URI with its database (the path after the authority) replaced.
std::string WithDatabase(const std::string& uri, const std::string& database) {
    std::size_t authority = uri.find("://");
    std::size_t path = uri.find_first_of("/?", authority == std::string::npos ? 0 : authority + 3);
    if (path == std::string::npos) {
        return uri + "/" + database;
    }
    std::size_t query = uri.find('?', path);
    std::string rest = query == std::string::npos ? "" : uri.substr(query);
    return uri.substr(0, path) + "/" + database + rest;
}

// Unique across the test processes that run at once: the process, a count, a random part.
std::string NewDatabaseName() {
    static std::atomic<int> made{0};
    std::random_device random;
    return "zt_test_" + std::to_string(::getpid()) + "_" + std::to_string(made++) + "_" +
           std::to_string(random() % 1000000);
}

class FreshPostgresFactory final : public StoreFactory {
public:
    FreshPostgresFactory(std::string clusterUri, std::string database)
        : clusterUri_(std::move(clusterUri)), database_(std::move(database)),
          inner_(MakeStoreFactory(WithDatabase(clusterUri_, database_))) {}

    ~FreshPostgresFactory() override {
        try {
            pqxx::connection db(clusterUri_);
            pqxx::nontransaction drop(db);
            drop.exec("DROP DATABASE IF EXISTS " + drop.quote_name(database_) + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The cluster goes with the suite's end anyway.
        }
    }

    StoreResult<std::unique_ptr<Store>> Open() override {
        if (const StoreError* error = std::get_if<StoreError>(&inner_)) {
            return *error;
        }
        return std::get<std::unique_ptr<StoreFactory>>(inner_)->Open();
    }

private:
    std::string clusterUri_;
    std::string database_;
    StoreResult<std::unique_ptr<StoreFactory>> inner_;
};

} // namespace

std::string PostgresClusterFolder() {
    return ZT_TEST_BINARY_DIR "/postgres-cluster";
}

std::string PostgresClusterUri(std::string& error) {
    std::ifstream file(PostgresClusterFolder() + "/url");
    std::string uri;
    if (!std::getline(file, uri) || uri.empty()) {
        error = "no PostgreSQL cluster in " + PostgresClusterFolder() +
                " (ctest starts it; by hand: tools/pg-cluster.sh start " + PostgresClusterFolder() +
                ")";
    }
    return uri;
}

StoreResult<std::unique_ptr<StoreFactory>> MakeFreshPostgres(const std::string& clusterUri) {
    std::string database = NewDatabaseName();
    try {
        pqxx::connection db(clusterUri);
        pqxx::nontransaction create(db);
        // A database of the test's own making, named here: nothing of a request's.
        create.exec("CREATE DATABASE " + create.quote_name(database));
    } catch (const std::exception& error) {
        return StoreError{std::string("creating a test database: ") + error.what()};
    }
    return std::unique_ptr<StoreFactory>(
        std::make_unique<FreshPostgresFactory>(clusterUri, database));
}

StoreResult<std::unique_ptr<StoreFactory>> MakeFreshPostgres() {
    std::string error;
    std::string uri = PostgresClusterUri(error);
    if (uri.empty()) {
        return StoreError{error};
    }
    return MakeFreshPostgres(uri);
}

} // namespace zt::server::test
