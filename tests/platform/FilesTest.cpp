#include "platform/Files.h"

#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// A limit refuses a file above it, up to and at the limit the whole file is read; a special
// file is not read at all, whatever the limit.
TEST(Files, ReadingWithALimitRefusesLargerFiles) {
    test::TemporaryDataFolder folder;
    const std::string path = folder.File("record.dat");
    ASSERT_TRUE(WriteFileAtomic(path, std::string(100, 'x')));
    EXPECT_EQ(ReadFileBytes(path, 100), std::string(100, 'x'));
    EXPECT_FALSE(ReadFileBytes(path, 99));
    EXPECT_EQ(ReadRegularFile(path, 99, Links::Follow).outcome, FileRead::Outcome::TooLarge);
    EXPECT_FALSE(ReadFileBytes("/dev/null", 0));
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

// What can stand at a file's name in a folder instead of a regular file of its own. Every one is
// opened without blocking and checked before a byte moves, so none hangs, none is read beyond
// its bound and none is written through.
enum class Entry { LinkOutside, LinkToNothing, LinkLoop, Fifo, Folder, DevZero, Socket };

struct HostileEntry {
    const char* name;
    Entry entry;
    FileRead::Outcome followed; // read with Links::Follow
};

class HostileEntries : public ::testing::TestWithParam<HostileEntry> {
protected:
    // Makes the entry at `path`; the outside file the links lead to holds "outside".
    void make(const std::string& path) {
        ASSERT_TRUE(WriteFileAtomic(outside_.File("target"), "outside"));
        switch (GetParam().entry) {
        case Entry::LinkOutside:
            ASSERT_EQ(::symlink(outside_.File("target").c_str(), path.c_str()), 0);
            break;
        case Entry::LinkToNothing:
            ASSERT_EQ(::symlink(outside_.File("none").c_str(), path.c_str()), 0);
            break;
        case Entry::LinkLoop:
            ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
            break;
        case Entry::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Entry::Folder:
            ASSERT_TRUE(CreateFolder(path));
            break;
        case Entry::DevZero:
            ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
            break;
        case Entry::Socket: {
            socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ASSERT_LT(path.size(), sizeof address.sun_path);
            path.copy(address.sun_path, path.size());
            ASSERT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                      0);
            break;
        }
        }
    }
    void TearDown() override {
        if (socket_ >= 0) {
            ::close(socket_);
        }
    }
    std::string outsideBytes() const { return *ReadFileBytes(outside_.File("target")); }

    test::TemporaryDataFolder folder_;
    test::TemporaryDataFolder outside_;
    int socket_ = -1;
};

TEST_P(HostileEntries, AreReadOnlyWhenALinkLeadsToARegularFileAndLinksAreFollowed) {
    const std::string path = folder_.File("file");
    make(path);
    EXPECT_EQ(ReadRegularFile(path, 1000, Links::Follow).outcome, GetParam().followed);
    const FileRead refused = ReadRegularFile(path, 1000, Links::Refuse);
    EXPECT_EQ(refused.outcome, FileRead::Outcome::Refused);
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_FALSE(refused.problem.empty());
    test::LogCapture log;
    EXPECT_FALSE(ReadFileBytes(path, 1000, Links::Refuse));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(CopyFile(path, folder_.File("copy"), 1000, Links::Refuse));
    EXPECT_FALSE(FileExists(folder_.File("copy")));
    EXPECT_TRUE(PathTaken(path));
}

TEST_P(HostileEntries, AreNeverAppendedTo) {
    const std::string path = folder_.File("file");
    make(path);
    EXPECT_FALSE(AppendToFile(path, "appended").empty());
    EXPECT_EQ(outsideBytes(), "outside");
    EXPECT_FALSE(RegularFileSize(path));
}

// A writer that can only write to a path gets a new file of its own: what was at the name is
// replaced (a folder cannot be, and stays), never written through.
TEST_P(HostileEntries, AreReplacedNotWrittenThroughByAWriterOfPaths) {
    const std::string path = folder_.File("picture.jpg");
    make(path);
    std::string given;
    const bool replaced = ReplaceFileBy(path, [&](const std::string& newFile) {
        given = newFile;
        return WriteFileAtomic(newFile, "picture");
    });
    EXPECT_EQ(replaced, GetParam().entry != Entry::Folder);
    EXPECT_EQ(ParentFolder(given), folder_.Path());
    EXPECT_TRUE(given.ends_with(".jpg")) << given;
    EXPECT_FALSE(PathTaken(given));
    EXPECT_EQ(outsideBytes(), "outside");
    if (replaced) {
        EXPECT_EQ(ReadFileBytes(path, 100, Links::Refuse), "picture");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileEntries,
    ::testing::Values(HostileEntry{"link_outside", Entry::LinkOutside, FileRead::Outcome::Read},
                      HostileEntry{"link_to_nothing", Entry::LinkToNothing,
                                   FileRead::Outcome::Refused},
                      HostileEntry{"link_loop", Entry::LinkLoop, FileRead::Outcome::Refused},
                      HostileEntry{"fifo", Entry::Fifo, FileRead::Outcome::Refused},
                      HostileEntry{"folder", Entry::Folder, FileRead::Outcome::Refused},
                      HostileEntry{"dev_zero", Entry::DevZero, FileRead::Outcome::Refused},
                      HostileEntry{"socket", Entry::Socket, FileRead::Outcome::Refused}),
    [](const ::testing::TestParamInfo<HostileEntry>& info) { return info.param.name; });

TEST(Files, AppendMakesTheFileAndAddsToIt) {
    test::TemporaryDataFolder folder;
    const std::string path = folder.File("log.jsonl");
    EXPECT_EQ(AppendToFile(path, "one\n"), "");
    EXPECT_EQ(AppendToFile(path, "two\n"), "");
    EXPECT_EQ(ReadFileBytes(path), "one\ntwo\n");
    EXPECT_EQ(RegularFileSize(path), 8u);
}

// A second name of a file (a hard link) may be anywhere on the same disk: not appended to.
TEST(Files, AppendRefusesAFileWithOtherNames) {
    test::TemporaryDataFolder folder;
    test::TemporaryDataFolder outside;
    ASSERT_TRUE(WriteFileAtomic(outside.File("target"), "outside"));
    ASSERT_EQ(::link(outside.File("target").c_str(), folder.File("log.jsonl").c_str()), 0);
    EXPECT_NE(AppendToFile(folder.File("log.jsonl"), "x"), "");
    EXPECT_EQ(ReadFileBytes(outside.File("target")), "outside");
}

// A reader waiting at the FIFO does not make it a file: opened, checked and refused at once.
TEST(Files, AFifoWithAReaderIsStillRefused) {
    test::TemporaryDataFolder folder;
    const std::string path = folder.File("log.jsonl");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(AppendToFile(path, "x"), "is a FIFO, not a file");
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

TEST(Files, AWriterOfPathsThatFailsLeavesTheOldFile) {
    test::TemporaryDataFolder folder;
    const std::string path = folder.File("picture.png");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    EXPECT_FALSE(ReplaceFileBy(path, [](const std::string&) { return false; }));
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(entriesIn(folder.Path()), 1u);
}

} // namespace
} // namespace zt::platform
