// The lock that keeps a second game off a data folder, in one process: each take opens the lock
// file anew, so the process is refused just as another would be. Between processes (and after a
// kill) it is tested on the real program, in tests/app/OneGamePerFolderTest.cpp.

#include "platform/DataFolderLock.h"

#include "platform/Files.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zt::platform {
namespace {

TEST(DataFolderLock, ASecondTakeIsRefusedUntilTheFirstIsLetGo) {
    test::TemporaryDataFolder folder;
    DataFolderLock first = DataFolderLock::Take(folder.Path());
    ASSERT_TRUE(first.Held()) << first.Problem();

    const DataFolderLock second = DataFolderLock::Take(folder.Path());
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.Problem(), "is in use by another running zentarow");

    // Moved, it is still held, by its new owner only.
    DataFolderLock moved = std::move(first);
    EXPECT_FALSE(first.Held());
    EXPECT_FALSE(DataFolderLock::Take(folder.Path()).Held());

    moved = DataFolderLock();
    EXPECT_TRUE(DataFolderLock::Take(folder.Path()).Held());
}

// The holder's clean-up: what killed runs left goes when the folder is taken; a take that is
// refused touches nothing, for the holder may be writing that very file.
TEST(DataFolderLock, TakingTheFolderRemovesUnfinishedWritesARefusedTakeDoesNot) {
    test::TemporaryDataFolder folder;
    ASSERT_TRUE(WriteFileAtomic(folder.File("game.dat"), "whole"));
    ASSERT_TRUE(WriteFileAtomic(folder.File("game.dat.tmp-Killed"), "half a sa"));

    const DataFolderLock holder = DataFolderLock::Take(folder.Path());
    ASSERT_TRUE(holder.Held());
    EXPECT_FALSE(FileExists(folder.File("game.dat.tmp-Killed")));
    EXPECT_TRUE(FileExists(folder.File("game.dat")));

    ASSERT_TRUE(WriteFileAtomic(folder.File("score.dat.tmp-InFlit"), "being writ"));
    EXPECT_FALSE(DataFolderLock::Take(folder.Path()).Held());
    EXPECT_TRUE(FileExists(folder.File("score.dat.tmp-InFlit")));
}

TEST(DataFolderLock, ALockFileThatIsNoPlainFileIsRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path, const std::string& target);
    };
    const Case cases[] = {
        {"a link",
         [](const std::string& path, const std::string& target) {
             std::filesystem::create_symlink(target, path);
         }},
        {"a folder", [](const std::string& path,
                        const std::string&) { std::filesystem::create_directory(path); }},
        {"a FIFO", [](const std::string& path,
                      const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDataFolder folder;
        test::TemporaryDataFolder elsewhere;
        const std::string target = elsewhere.File("target");
        ASSERT_TRUE(WriteFileAtomic(target, "kept"));
        ASSERT_TRUE(WriteFileAtomic(folder.File("game.dat.tmp-Killed"), "half"));
        c.make(folder.File(DataFolderLock::FileName), target);

        const DataFolderLock lock = DataFolderLock::Take(folder.Path());
        EXPECT_FALSE(lock.Held());
        EXPECT_EQ(lock.Problem().rfind("cannot be locked: ", 0), 0u) << lock.Problem();
        EXPECT_EQ(ReadFileBytes(target), "kept");
        EXPECT_TRUE(FileExists(folder.File("game.dat.tmp-Killed")));
    }
}

} // namespace
} // namespace zt::platform
