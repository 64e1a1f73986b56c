#include "app/Run.h"

#include "platform/DataFolder.h"
#include "support/TemporaryDataFolder.h"

#include <cstdlib>
#include <filesystem>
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

TEST(Run, WhatThisBuildCannotDoFailsWithAReason) {
    Options windowed;
    Outcome outcome = run(windowed);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("--headless"), std::string::npos);

    Options screenshot;
    screenshot.headless = true;
    screenshot.screenshot = "shot.gif"; // neither PNG nor JPEG
    outcome = run(screenshot);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("shot.gif"), std::string::npos);
    EXPECT_EQ(outcome.out, ""); // refused before anything ran
}

TEST(Run, HeadlessScreenshotWritesTheLastFrame) {
    const auto file = std::filesystem::path(ZT_TEST_BINARY_DIR) / "run-test-shot.png";
    std::filesystem::remove(file);
    Options options;
    options.headless = true;
    options.frames = 2;
    options.window = {90, 160};
    options.screenshot = file.string();
    const Outcome outcome = run(options);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}

TEST(Run, AssetsFolderCanBeOverridden) {
    const char* before = std::getenv("ZENTAROW_ASSETS_DIR");
    const std::string saved = before ? before : "";
    ::setenv("ZENTAROW_ASSETS_DIR", "/tmp/elsewhere", 1);
    EXPECT_EQ(AssetsDir(), std::filesystem::path("/tmp/elsewhere"));
    ::setenv("ZENTAROW_ASSETS_DIR", "", 1);
    EXPECT_EQ(AssetsDir(), std::filesystem::path(ZT_DEFAULT_ASSETS_DIR));
    if (before) {
        ::setenv("ZENTAROW_ASSETS_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("ZENTAROW_ASSETS_DIR");
    }
}

} // namespace
} // namespace zt::app
