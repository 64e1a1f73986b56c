#include "server/store/Store.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace zt::server {

namespace {

TEST(StoreFactory, ASqliteFileInAMissingFolderIsRefusedAtOnce) {
    zt::test::TemporaryDataFolder folder;
    StoreResult<std::unique_ptr<StoreFactory>> made =
        MakeStoreFactory("sqlite:" + folder.File("missing/store.db"));
    ASSERT_TRUE(std::holds_alternative<StoreError>(made));
    EXPECT_NE(std::get<StoreError>(made).message.find("does not exist"), std::string::npos);
}

TEST(StoreFactory, ASqliteFileIsCreatedOnFirstOpen) {
    zt::test::TemporaryDataFolder folder;
    StoreResult<std::unique_ptr<StoreFactory>> made =
        MakeStoreFactory("sqlite:" + folder.File("store.db"));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<StoreFactory>>(made));
    StoreResult<std::unique_ptr<Store>> store =
        std::get<std::unique_ptr<StoreFactory>>(made)->Open();
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Store>>(store));
    EXPECT_TRUE(
        std::holds_alternative<std::int32_t>(std::get<std::unique_ptr<Store>>(store)->Migrate()));
}

TEST(StoreFactory, AnUnknownLocationNamesTheFormsKnownAndNotItself) {
    for (const std::string location : {"", "sqlite", "mysql://root:secret@localhost/db"}) {
        StoreResult<std::unique_ptr<StoreFactory>> made = MakeStoreFactory(location);
        ASSERT_TRUE(std::holds_alternative<StoreError>(made)) << location;
        const std::string& message = std::get<StoreError>(made).message;
        EXPECT_NE(message.find("sqlite:PATH"), std::string::npos) << message;
        EXPECT_NE(message.find("postgresql://"), std::string::npos) << message;
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
    }
}

TEST(StoreFactory, AnEmptySqlitePathIsRefused) {
    EXPECT_TRUE(std::holds_alternative<StoreError>(MakeStoreFactory("sqlite:")));
}

} // namespace

} // namespace zt::server
