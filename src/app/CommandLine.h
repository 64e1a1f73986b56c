#pragma once

// The command line of the zentarow program: every option it understands, parsed into plain
// values. Parsing never exits or prints; the caller decides what to do with an error.

#include "board/Enumerations.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zt::app {

enum class ModeOption { MovesEasy, MovesHard, Time };

struct WindowSize {
    int width = 450;
    int height = 800;
};

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::string> screenshot;
    WindowSize window;
    std::optional<ModeOption> mode;
    bool autoPlay = false;
    std::optional<int> simulate;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    // Chosen for this player as the settings screen would choose them, and stored.
    std::optional<std::int32_t> theme;    // 0 candy, 1 space, 2 black
    std::optional<std::int32_t> language; // a language id, as the settings record keeps it
    std::optional<std::string> record;    // write what this run receives to this replay file
    std::optional<std::string> replay;    // play this replay file back
    bool verifyReplay = false;            // with replay: judge it headless, one JSON line out
    std::optional<std::string> report;    // with --simulate: the balancing report's folder
    std::optional<std::string> server;    // the games server's address
    std::optional<Skill> skill;           // with --auto or --simulate: how automatic play plays
    std::optional<std::string> calibrate; // fit a skill table to this play-log CSV
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line was understood
};

// args excludes the program name.
ParseResult ParseCommandLine(std::span<const std::string_view> args);

// The text --help prints, laid out from the option table (CommandLineOptions.h).
std::string UsageText();

std::string_view ModeOptionName(ModeOption mode);

// The names --theme and --language take, by stored id.
inline constexpr std::string_view kThemeNames[] = {"candy", "space", "black"};
inline constexpr std::string_view kLanguageNames[] = {"en", "ja", "zh_cn", "zh_tw", "fr", "de",
                                                      "es", "it", "pt",    "ko",    "ru", "ar"};

} // namespace zt::app
