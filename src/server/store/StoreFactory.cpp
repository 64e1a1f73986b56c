// The one place a location string picks a backend.

#include "server/store/SqliteStore.h"
#include "server/store/Store.h"

#include <filesystem>
#include <string_view>

namespace zt::server {

namespace {

constexpr std::string_view SqlitePrefix = "sqlite:";

class SqliteStoreFactory final : public StoreFactory {
public:
    explicit SqliteStoreFactory(std::string path) : path_(std::move(path)) {}
    StoreResult<std::unique_ptr<Store>> Open() override { return SqliteStore::Open(path_); }

private:
    std::string path_;
};

StoreResult<std::unique_ptr<StoreFactory>> MakeSqliteFactory(const std::string& path) {
    if (path.empty()) {
        return StoreError{"sqlite: names no file (sqlite:PATH)"};
    }
    // SQLite creates a missing file but not its folder; saying so here beats its "unable to
    // open database file" at the first request.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        return StoreError{"sqlite: the folder " + folder.string() + " of " + path +
                          " does not exist"};
    }
    return std::unique_ptr<StoreFactory>(std::make_unique<SqliteStoreFactory>(path));
}

} // namespace

StoreResult<std::unique_ptr<StoreFactory>> MakeStoreFactory(const std::string& location) {
    if (location.starts_with(SqlitePrefix)) {
        return MakeSqliteFactory(location.substr(SqlitePrefix.size()));
    }
    // The location itself stays out of the message: a connection URI may carry a password.
    return StoreError{"the database location names no backend this server knows: "
                      "expected sqlite:PATH or postgresql://..."};
}

} // namespace zt::server
