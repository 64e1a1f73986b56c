#include "platform/FilesChanged.h"

#include "platform/Files.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace zt::platform {
namespace {

// What the hook was told, in order.
std::vector<std::pair<std::string, bool>> told;

class FilesChanged : public ::testing::Test {
protected:
    void SetUp() override {
        told.clear();
        SetFilesChangedHook(
            [](const std::string& path, bool removed) { told.emplace_back(path, removed); });
    }
    void TearDown() override { SetFilesChangedHook(nullptr); }
    test::TemporaryDataFolder folder;
};

// The browser edition copies each change to lasting storage from this hook: every finished
// write and removal is told with the record's own path (never the temporary file), and a write
// or removal that did nothing tells nothing.
TEST_F(FilesChanged, FinishedWritesAndRemovalsAreToldWithTheRecordsPath) {
    const std::string path = folder.File("config.dat");
    ASSERT_TRUE(WriteFileAtomic(path, "first"));
    ASSERT_TRUE(CopyFile(path, folder.File("config_back.dat")));
    ASSERT_TRUE(RemoveFile(path));
    ASSERT_TRUE(RemoveFile(path)); // nothing left to remove
    EXPECT_FALSE(WriteFileAtomic(folder.File("no-such-folder/game.dat"), "lost"));
    const std::vector<std::pair<std::string, bool>> expected = {
        {path, false}, {folder.File("config_back.dat"), false}, {path, true}};
    EXPECT_EQ(told, expected);
}

} // namespace
} // namespace zt::platform
