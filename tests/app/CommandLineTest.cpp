/*
 * Hands argument lists straight to the parser, with no program name in front and no game started,
 * and looks at the options or the error text that come back. A good list has to leave the error
 * empty, a bad one has to name what was wrong. The usage text is held to a list of option names
 * written out here, so a new option is covered only once it is added to that list.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt::app {
namespace {

ParseResult parse(std::vector<std::string_view> args) {
    return ParseCommandLine(args);
}

TEST(CommandLine, ReadsEveryOption) {
    const auto result = parse({"--headless", "--frames", "12",     "--screenshot", "out.png",
                               "--window",   "640x1136", "--mode", "moves-hard",   "--auto",
                               "--simulate", "3",        "--seed", "42",           "--data-dir",
                               "saves",      "--theme",  "black",  "--language",   "ar"});
    // Stops at an error, since the options checked below mean something only when the whole list
    // was read.
    ASSERT_EQ(result.error, "");
    const Options& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.window.width, 640);
    EXPECT_EQ(o.window.height, 1136);
    EXPECT_EQ(o.mode, ModeOption::MovesHard);
    EXPECT_TRUE(o.autoPlay);
    EXPECT_EQ(o.simulate, 3);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "saves");
    // Names end up as numbers: black is kept as 2, and ar below as 11.
    EXPECT_EQ(o.theme, 2);
    EXPECT_EQ(o.language, 11);
}

TEST(CommandLine, RejectsBadValuesWithTheOptionNamed) {
    const struct {
        std::vector<std::string_view> args;
        std::string_view fragment;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--window", "640"}, "--window"},
        {{"--window", "0x10"}, "--window"},
        {{"--mode", "fast"}, "--mode"},
        {{"--seed", "-1"}, "--seed"},
        {{"--theme", "pink"}, "--theme"},
        {{"--language", "english"}, "--language"},
        {{"--data-dir", ""}, "--data-dir needs the name of a folder"},
        {{"--bogus"}, "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        const auto result = parse(c.args);
        // Only a fragment has to match: "--frames 0" passes with any error that names the option,
        // while "--frames" without a value needs the longer phrase.
        EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = UsageText();
    for (const char* option :
         {"--headless", "--frames", "--screenshot", "--window", "--mode", "--auto", "--simulate",
          "--seed", "--data-dir", "--theme", "--language", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace zt::app
