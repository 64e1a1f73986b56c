/*
 * Calls Run with hand-built options and checks the exit code, the two text streams and, for a
 * screenshot, the picture left on disk. The tests of Run go through one helper, which points the
 * data folder at a temporary one and hands back code, output and error text together. The assets
 * test asks AssetsDir directly instead. Environment variables belong to the whole process, so a
 * test that changes one puts the earlier value back before it ends.
 */
#include "app/Run.h"

#include "platform/DataFolder.h"
#include "support/TemporaryDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace zt::app {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(const Options& options) {
    // The game scene reads and removes saved files: keep them away from the player's own.
    static const test::TemporaryDataFolder folder;
    // The folder is static and serves every call in this process, so files left by one run are
    // still there for the next; the setting itself is made again on each call.
    platform::SetDataFolder(folder.Path());
    std::ostringstream out;
    std::ostringstream err;
    const int code = Run(options, out, err);
    return {code, out.str(), err.str()};
}

TEST(Run, HeadlessRunsTheGivenFramesAndSaysWhatRan) {
    Options options;
    options.headless = true;
    options.frames = 7;
    const Outcome outcome = run(options);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_NE(outcome.out.find("ran 7 frames headless"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err, "");
}

TEST(Run, HeadlessStopsAfterOneFrameWithoutALimit) {
    Options options;
    options.headless = true;
    const Outcome outcome = run(options);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_NE(outcome.out.find("ran 1 frame headless"), std::string::npos) << outcome.out;
}

TEST(Run, HeadlessScreenshotWritesTheLastFrameAtTheWindowSize) {
    const test::TemporaryDataFolder folder;
    const std::filesystem::path shot = folder.File("shot.png");
    Options options;
    options.headless = true;
    options.frames = 2;
    options.window = {200, 300};
    options.screenshot = shot.string();
    const Outcome outcome = run(options);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    ASSERT_TRUE(std::filesystem::exists(shot));
    // A PNG's header carries its size: width and height as big-endian words at bytes 16 and 20.
    std::ifstream file(shot, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // Only the low two bytes of each word are read, enough for sizes up to 65535: 300 is stored as
    // 0, 0, 1, 44, and (1 << 8) | 44 gives 300. After a short read the missing bytes stay zero and
    // the comparison fails.
    EXPECT_EQ((header[18] << 8) | header[19], 200);
    EXPECT_EQ((header[22] << 8) | header[23], 300);
}

TEST(Run, FailuresToShowOrSaveFailWithAReason) {
    Options badName;
    badName.headless = true;
    badName.screenshot = "shot.bmp";
    Outcome outcome = run(badName);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("--screenshot"), std::string::npos);
    EXPECT_EQ(outcome.out, ""); // refused before anything ran

    Options simulate; // a simulation needs its way of playing: a wrong use
    simulate.simulate = 3;
    outcome = run(simulate);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.err.find("--simulate"), std::string::npos);
    EXPECT_EQ(outcome.out, "");

    // Without a display the window cannot open, and the message says how to run without one.
    const char* display = std::getenv("DISPLAY");
    // Copied before the variable is removed, since the pointer from getenv need not stay valid
    // once the environment changes. Afterwards display is only tested for null.
    const std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    Options windowed;
    windowed.frames = 1;
    outcome = run(windowed);
    if (display) {
        ::setenv("DISPLAY", saved.c_str(), 1);
    }
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("--headless"), std::string::npos);
}

TEST(Run, AssetsFolderCanBeOverridden) {
    const char* before = std::getenv("ZENTAROW_ASSETS_DIR");
    const std::string saved = before ? before : "";
    ::setenv("ZENTAROW_ASSETS_DIR", "elsewhere/assets", 1);
    EXPECT_EQ(AssetsDir(), std::filesystem::path("elsewhere/assets"));
    ::setenv("ZENTAROW_ASSETS_DIR", "", 1);
    // A variable that is set but empty counts as not set, so the built-in folder is used.
    EXPECT_EQ(AssetsDir(), std::filesystem::path(ZT_DEFAULT_ASSETS_DIR));
    if (before) {
        ::setenv("ZENTAROW_ASSETS_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("ZENTAROW_ASSETS_DIR");
    }
}

} // namespace
} // namespace zt::app
