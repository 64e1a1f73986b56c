/*
 * Checks the file calls that the saved records rest on, using real files in a temporary folder.
 * Failures come back as false or an empty optional, so the tests look at the folder afterwards
 * too: a failed call must leave no stray file and must not harm an existing one.
 */
#include "platform/Files.h"

#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zt::platform {
namespace {

// Counts files and folders directly inside, whatever their names, so a leftover temporary file
// shows up without the test knowing what it is called.
std::size_t entriesIn(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(Files, AtomicWriteReplacesTheContentAndLeavesNoTemporaryFile) {
    test::TemporaryDataFolder folder;
    const std::string path = folder.File("record.dat");
    // The length is given because the text holds a zero byte; without it the string would end
    // after "a".
    const std::string binary("a\0b\xff", 4);
    // Longer than what follows, so a write that failed to cut off the old content would leave its
    // tail behind.
    ASSERT_TRUE(WriteFileAtomic(path, "a much longer first content"));
    ASSERT_TRUE(WriteFileAtomic(path, binary));
    EXPECT_EQ(ReadFileBytes(path), binary);
    EXPECT_EQ(entriesIn(folder.Path()), 1u);
}

// A limit refuses a file above it, up to and at the limit the whole file is read; a file of
// unknown size (a pipe or a special file reports 0) is held to the limit as it is read.
TEST(Files, ReadingWithALimitRefusesLargerFiles) {
    test::TemporaryDataFolder folder;
    const std::string path = folder.File("record.dat");
    ASSERT_TRUE(WriteFileAtomic(path, std::string(100, 'x')));
    EXPECT_EQ(ReadFileBytes(path, 100), std::string(100, 'x'));
    EXPECT_FALSE(ReadFileBytes(path, 99));
    // An empty device fits even a limit of 0. /dev/zero has no end, so the read must stop by
    // itself once it is past the limit, or this line would not return.
    EXPECT_EQ(ReadFileBytes("/dev/null", 0), "");
    EXPECT_FALSE(ReadFileBytes("/dev/zero", 1000));
}

TEST(Files, AtomicWriteIntoAMissingFolderFailsWithoutAFile) {
    test::TemporaryDataFolder folder;
    EXPECT_FALSE(WriteFileAtomic(folder.File("missing/record.dat"), "x"));
    EXPECT_EQ(entriesIn(folder.Path()), 0u);
}

TEST(Files, MissingFilesAndFolders) {
    test::TemporaryDataFolder folder;
    const std::string path = folder.File("none.dat");
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileExists(folder.Path())); // a folder is not a file
    EXPECT_FALSE(ReadFileBytes(path));
    // Removing a file that is not there counts as success, but copying one fails and must not
    // create the destination.
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(CopyFile(path, folder.File("copy.dat")));
    EXPECT_EQ(entriesIn(folder.Path()), 0u);
}

TEST(Files, CopyReplacesTheDestinationOnlyWhenTheSourceExists) {
    test::TemporaryDataFolder folder;
    const std::string source = folder.File("a.dat");
    const std::string destination = folder.File("b.dat");
    ASSERT_TRUE(WriteFileAtomic(destination, "old"));
    // The source does not exist yet, so the copy has to fail before it touches the old
    // destination.
    EXPECT_FALSE(CopyFile(source, destination));
    EXPECT_EQ(ReadFileBytes(destination), "old");
    ASSERT_TRUE(WriteFileAtomic(source, "new"));
    EXPECT_TRUE(CopyFile(source, destination));
    EXPECT_EQ(ReadFileBytes(destination), "new");
    EXPECT_EQ(ReadFileBytes(source), "new");
}

TEST(Files, CreateFolderMakesParentsAndAcceptsAnExistingOne) {
    test::TemporaryDataFolder folder;
    const std::string nested = folder.File("one/two/three");
    EXPECT_TRUE(CreateFolder(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // An existing folder is a success, so callers need not check first; a plain file of that name,
    // as below, is a failure.
    EXPECT_TRUE(CreateFolder(nested));
    ASSERT_TRUE(WriteFileAtomic(folder.File("file"), "x"));
    EXPECT_FALSE(CreateFolder(folder.File("file")));
}

TEST(Files, ParentFolder) {
    EXPECT_EQ(ParentFolder("/a/b/c.dat"), "/a/b");
    // The root keeps its slash, while a bare file name gives an empty string and not ".".
    EXPECT_EQ(ParentFolder("/c.dat"), "/");
    EXPECT_EQ(ParentFolder("c.dat"), "");
}

} // namespace
} // namespace zt::platform
