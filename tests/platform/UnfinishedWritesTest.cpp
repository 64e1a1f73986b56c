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
    const std::vector<std::string> left = {"game.dat.tmp-a1B2c3", "config.dat.tmp-XyZ789",
                                           "ShareImage.tmp-Ab12Cd.jpg"};
    const std::vector<std::string> kept = {"game.dat", "score.dat", ".tmp-abcdef",
                                           "notes.tmp-toolongname", "game.dat.tmp-short"};
    for (const std::string& name : left) {
        ASSERT_TRUE(WriteFileAtomic(folder.File(name), "half a recor"));
    }
    for (const std::string& name : kept) {
        ASSERT_TRUE(WriteFileAtomic(folder.File(name), "whole"));
    }
    std::filesystem::create_directory(folder.File("saves.tmp-folder"));

    EXPECT_EQ(RemoveUnfinishedWrites(folder.Path()), 3);
    for (const std::string& name : left) {
        EXPECT_FALSE(FileExists(folder.File(name))) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(FileExists(folder.File(name))) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("saves.tmp-folder")));
    EXPECT_EQ(RemoveUnfinishedWrites(folder.File("missing")), 0);
}

// The two names the writers give their new files, and names only near them, which are someone
// else's files.
TEST(RemoveUnfinishedWrites, KnowsTheNewFilesByTheirExactNames) {
    const struct {
        const char* name;
        bool unfinished;
    } cases[] = {
        {"game.dat.tmp-a1B2c3", true},
        {"ShareImage.tmp-Ab12Cd.jpg", true},
        {"shot.tmp-Zz09aA.png", true},
        {"config.tmp-XyZ789", true},
        {"ShareImage.jpg", false},
        {".tmp-Ab12Cd.jpg", false},               // no target name before the mark
        {"game.dat.tmp-short", false},            // fewer than six chosen characters
        {"notes.tmp-toolongname", false},         // more, and no extension after them
        {"ShareImage.tmp-Ab12Cd.jpg.bak", false}, // more than the target's extension
        {"ShareImage.tmp-Ab12Cdjpg", false},      // no dot before the extension
        {"ShareImage.tmp-Ab-2Cd.jpg", false},     // a character mkstemp never chooses
        {"ShareImage.tmp-Ab12Cd.jpg~", true},     // one dot, any extension the target had
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUnfinishedWriteName(c.name), c.unfinished) << c.name;
    }
}

} // namespace
} // namespace zt::platform
