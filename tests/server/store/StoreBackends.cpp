#include "StoreBackends.h"

#include "support/TemporaryDataFolder.h"

namespace zt::server::test {

namespace {

// A factory that keeps the folder of its database for as long as it lives.
class TemporarySqliteFactory final : public StoreFactory {
public:
    StoreResult<std::unique_ptr<Store>> Open() override { return inner_->Open(); }

    static StoreResult<std::unique_ptr<StoreFactory>> Make() {
        auto factory = std::unique_ptr<TemporarySqliteFactory>(new TemporarySqliteFactory());
        StoreResult<std::unique_ptr<StoreFactory>> inner =
            MakeStoreFactory("sqlite:" + factory->folder_.File("store.db"));
        if (std::holds_alternative<StoreError>(inner)) {
            return inner;
        }
        factory->inner_ = std::move(std::get<std::unique_ptr<StoreFactory>>(inner));
        return std::unique_ptr<StoreFactory>(std::move(factory));
    }

private:
    TemporarySqliteFactory() = default;
    zt::test::TemporaryDataFolder folder_;
    std::unique_ptr<StoreFactory> inner_;
};

// Opens one connection and migrates, so each test starts from the newest schema.
StoreResult<std::unique_ptr<StoreFactory>>
Migrated(StoreResult<std::unique_ptr<StoreFactory>> made) {
    if (std::holds_alternative<StoreError>(made)) {
        return made;
    }
    StoreResult<std::unique_ptr<Store>> store =
        std::get<std::unique_ptr<StoreFactory>>(made)->Open();
    if (std::holds_alternative<StoreError>(store)) {
        return std::get<StoreError>(store);
    }
    StoreResult<std::int32_t> version = std::get<std::unique_ptr<Store>>(store)->Migrate();
    if (std::holds_alternative<StoreError>(version)) {
        return std::get<StoreError>(version);
    }
    return made;
}

} // namespace

std::vector<StoreBackend> StoreBackends() {
    return {
        {"Sqlite", [] { return Migrated(TemporarySqliteFactory::Make()); }},
    };
}

} // namespace zt::server::test
