// The files the command line names, given to the real program as a careless or hostile user may
// give them: a replay that is a FIFO, a device or far too large is refused in one line at once,
// and a screenshot's path that holds a FIFO or a link is replaced by the picture, never written
// through nor waited on.

#include "GameProgram.h"
#include "platform/Files.h"
#include "support/TemporaryDataFolder.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Far more than a refusal or a few headless frames take; a read that blocks never ends.
constexpr auto kTimeLimit = 20s;

TEST(CommandLineFiles, AReplayThatIsNoRegularFileOfAReplaysSizeIsRefusedInOneLine) {
    test::TemporaryDataFolder files;
    const std::string fifo = files.File("pipe.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = files.File("huge.json");
    {
        // Sparse: it claims 65 MiB and costs the disk nothing.
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{65} << 20), 0);
        ::close(fd);
    }
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {fifo, "is a FIFO, not a file"},
        {"/dev/zero", "is a device, not a file"},
        {huge, "is larger than 67108864 bytes"},
        {files.File("missing.json"), "there is no such file"},
        {files.Path(), "is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const test::GameRun run = test::RunGame({"--headless", "--replay", c.file}, kTimeLimit);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("--replay: cannot read " + c.file), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(CommandLineFiles, AScreenshotReplacesAFifoOrALinkAtItsPath) {
    test::TemporaryDataFolder files;
    const std::string outside = files.File("system-file");
    ASSERT_TRUE(platform::WriteFileAtomic(outside, "system"));
    const std::string fifo = files.File("fifo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = files.File("link.png");
    fs::create_symlink(outside, link);
    for (const std::string& shot : {fifo, link}) {
        SCOPED_TRACE(shot);
        test::TemporaryDataFolder data;
        const test::GameRun run = test::RunGame(
            {"--headless", "--frames", "3", "--screenshot", shot, "--data-dir", data.Path()},
            kTimeLimit);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shot)));
        const std::optional<std::string> bytes =
            platform::ReadFileBytes(shot, 16 << 20, platform::Links::Refuse);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_TRUE(bytes->starts_with("\x89PNG")) << "the file is a PNG";
        EXPECT_EQ(*platform::ReadFileBytes(outside), "system");
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(files.Path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"fifo.png", "link.png", "system-file"}))
        << "no new file is left beside the screenshot";
}

} // namespace
} // namespace zt
