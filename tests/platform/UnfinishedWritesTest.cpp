/*
 * Fills a temporary folder with names that do and do not match the pattern of an unfinished write,
 * runs the clean-up once, and checks both the returned count and what is left on disk.
 */
#include "platform/Files.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zt::platform {
namespace {

// Only the new files of atomic writes that never got renamed go; the records themselves and
// anything merely named alike stay.
TEST(RemoveUnfinishedWrites, DeletesOnlyTheNewFilesOfWritesCutShort) {
    test::TemporaryDataFolder folder;
    const std::vector<std::string> left = {"game.dat.tmp-a1B2c3", "config.dat.tmp-XyZ789"};
    // Near misses: nothing before the marker, or an ending of eleven or five characters where the
    // deleted names have six.
    const std::vector<std::string> kept = {"game.dat", "score.dat", ".tmp-abcdef",
                                           "notes.tmp-toolongname", "game.dat.tmp-short"};
    for (const std::string& name : left) {
        ASSERT_TRUE(WriteFileAtomic(folder.File(name), "half a recor"));
    }
    for (const std::string& name : kept) {
        ASSERT_TRUE(WriteFileAtomic(folder.File(name), "whole"));
    }
    // The ending "folder" has six characters too, so this entry survives because it is a
    // directory, not because of its name.
    std::filesystem::create_directory(folder.File("saves.tmp-folder"));

    EXPECT_EQ(RemoveUnfinishedWrites(folder.Path()), 2);
    for (const std::string& name : left) {
        EXPECT_FALSE(FileExists(folder.File(name))) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(FileExists(folder.File(name))) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("saves.tmp-folder")));
    // A folder that does not exist yields a count of zero.
    EXPECT_EQ(RemoveUnfinishedWrites(folder.File("missing")), 0);
}

} // namespace
} // namespace zt::platform
