#include "app/CommandLine.h"

#include "app/CommandLineOptions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <span>
#include <sstream>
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

// The whole message: main prints it as one line before "Try 'zentarow --help'".
TEST(CommandLine, RejectsBadValuesWithTheOptionNamed) {
    const struct {
        std::vector<std::string_view> args;
        std::string_view error;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames: expected a whole number of frames above 0, not '0'"},
        {{"--frames", "12x"}, "--frames: expected a whole number of frames above 0, not '12x'"},
        // The next word is the value even when it looks like an option.
        {{"--frames", "--auto"},
         "--frames: expected a whole number of frames above 0, not '--auto'"},
        {{"--simulate", "-3"}, "--simulate: expected a whole number of games above 0, not '-3'"},
        {{"--window", "640"}, "--window: expected WIDTHxHEIGHT, such as 450x800, not '640'"},
        {{"--window", "0x10"}, "--window: expected WIDTHxHEIGHT, such as 450x800, not '0x10'"},
        {{"--window", "8193x10"},
         "--window: expected WIDTHxHEIGHT, such as 450x800, not '8193x10'"},
        {{"--mode", "fast"}, "--mode: expected moves-easy, moves-hard or time, not 'fast'"},
        {{"--seed", "-1"}, "--seed: expected a whole number, not '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed: expected a whole number, not '18446744073709551616'"},
        {{"--theme", "pink"}, "--theme: expected candy, space or black, not 'pink'"},
        {{"--language", "english"},
         "--language: expected en, ja, zh_cn, zh_tw, fr, de, es, it, pt, ko, ru or ar, not "
         "'english'"},
        {{"--data-dir", ""}, "--data-dir needs the name of a folder, not an empty text"},
        {{"--record", ""}, "--record: expected a file name, not ''"},
        {{"--report", "", "--simulate", "1"}, "--report: expected a file name, not ''"},
        {{"--report", "out"}, "--report writes the report of a simulation: give --simulate N too"},
        {{"--bogus"}, "unknown option '--bogus'"},
        // The browser's ?auto=1 arrives as "--auto 1": a switch takes no value.
        {{"--auto", "1"}, "unknown option '1'"},
        // The first fault is the one reported.
        {{"--mode", "fast", "--bogus"},
         "--mode: expected moves-easy, moves-hard or time, not "
         "'fast'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.args).error, c.error);
    }
}

// Read from the table: an option that takes a value says so when it is given none, and a
// switch (or its other spelling) stands alone.
TEST(CommandLine, EveryOptionAloneEitherStandsOrAsksForItsValue) {
    for (const CommandLineOption& option : CommandLineOptions()) {
        SCOPED_TRACE(option.name);
        for (const std::string_view spelling : {option.name, option.alias}) {
            if (spelling.empty()) {
                continue;
            }
            const std::string expected =
                option.argument.empty() ? "" : std::string(spelling) + " needs a value";
            EXPECT_EQ(parse({spelling}).error, expected);
        }
    }
    EXPECT_TRUE(parse({"-h"}).options.help);
}

TEST(CommandLine, HelpListsTheNamesEachChoiceTakes) {
    const std::string_view modes[] = {ModeOptionName(ModeOption::MovesEasy),
                                      ModeOptionName(ModeOption::MovesHard),
                                      ModeOptionName(ModeOption::Time)};
    const struct {
        std::string_view option;
        std::span<const std::string_view> names;
    } cases[] = {{"--mode", modes}, {"--theme", kThemeNames}, {"--language", kLanguageNames}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const auto options = CommandLineOptions();
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const auto& row) { return row.name == c.option; });
        ASSERT_NE(option, options.end());
        std::string help(option->help);
        std::replace(help.begin(), help.end(), '\n', ' ');
        EXPECT_NE(help.find(OneOf(c.names)), std::string::npos) << help;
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

// The text is laid out from the table; this is how it has always read, line for line.
TEST(CommandLine, UsageReadsAsItAlwaysHas) {
    EXPECT_EQ(UsageText(),
              "Usage: zentarow [options]\n"
              "\n"
              "Trace paths through touching pieces of one kind on a 6 x 6 board.\n"
              "\n"
              "Options:\n"
              "  --help               show this text and exit\n"
              "  --headless           run without a window, at a fixed frame time\n"
              "  --frames N           stop after N frames\n"
              "  --screenshot FILE    write the last frame to FILE (.png or .jpg)\n"
              "  --window WxH         size of the window or offscreen image (default 450x800)\n"
              "  --mode MODE          start a game directly: moves-easy, moves-hard or time\n"
              "  --auto               let the game play by itself\n"
              "  --simulate N         play N automatic games headless and report them\n"
              "  --seed S             fix the random draws (a whole number)\n"
              "  --data-dir DIR       keep saved files in DIR instead of the usual data folder\n"
              "  --theme THEME        choose the theme, as the settings screen does: candy,\n"
              "                       space or black\n"
              "  --language LANG      choose the language, as the settings screen does: en, ja,\n"
              "                       zh_cn, zh_tw, fr, de, es, it, pt, ko, ru or ar\n"
              "  --record FILE        write the seed, the saved records and every input of this\n"
              "                       run to the replay FILE (JSON) when it ends\n"
              "  --replay FILE        play the replay FILE back, in a window or headless, and say\n"
              "                       whether it ends as recorded\n"
              "  --verify FILE        play the replay FILE back headless, as the games server's\n"
              "                       verifier does, and print what it proves as one JSON line\n"
              "  --server URL         play as a client of the games server at URL (such as\n"
              "                       http://127.0.0.1:8080): online boards, account, cloud save\n"
              "  --report DIR         with --simulate: write a balancing report (CSV tables and a\n"
              "                       page of charts) into DIR\n"
              "  --skill SKILL        with --auto or --simulate: how the automatic player plays:\n"
              "                       novice, casual, expert or perfect (default: perfect, the\n"
              "                       best path at once)\n"
              "  --calibrate FILE     fit a skill table to the games server's per-move play log\n"
              "                       (playlog.csv?table=moves) and print it\n"
              "\n"
              "Environment:\n"
              "  ZENTAROW_DATA_DIR    like --data-dir; the option wins when both are given\n"
              "  ZENTAROW_SERVER      like --server; the option wins when both are given\n"
              "  ZENTAROW_ASSETS_DIR  where the templates and language files are (default: the\n"
              "                       installed game's, else the assets folder of the source\n"
              "                       tree the game was built from)\n");
}

// The help is broken into lines by hand; a new text too long for one line needs a '\n'.
TEST(CommandLine, NoUsageLineIsWiderThanTheWidestItHas) {
    constexpr std::size_t kWidest = 82;
    std::istringstream lines(UsageText());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), kWidest) << line;
    }
}

} // namespace
} // namespace zt::app
