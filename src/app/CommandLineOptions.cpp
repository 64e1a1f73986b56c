#include "app/CommandLineOptions.h"

#include "autotrace/SkillModel.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>

namespace zt::app {
namespace {

template <typename Number>
std::optional<Number> parseNumber(std::string_view text, Number minimum) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < minimum) {
        return std::nullopt;
    }
    return value;
}

std::optional<WindowSize> parseWindow(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = parseNumber<int>(text.substr(0, x), 1);
    const auto height = parseNumber<int>(text.substr(x + 1), 1);
    if (!width || !height || *width > 8192 || *height > 8192) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

constexpr ModeOption kModes[] = {ModeOption::MovesEasy, ModeOption::MovesHard, ModeOption::Time};

std::optional<ModeOption> parseMode(std::string_view text) {
    for (ModeOption mode : kModes) {
        if (text == ModeOptionName(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

// The position of text in names, as a stored id.
std::optional<std::int32_t> parseName(std::string_view text,
                                      std::span<const std::string_view> names) {
    for (std::size_t id = 0; id < names.size(); ++id) {
        if (text == names[id]) {
            return static_cast<std::int32_t>(id);
        }
    }
    return std::nullopt;
}

// What follows the option's name when its value is refused.
std::string expected(std::string_view what, std::string_view value) {
    return ": " + std::string(what) + ", not '" + std::string(value) + "'";
}

// Stores what was read, which is nothing when the value is refused, and says why it was.
template <typename Value>
std::string setOrRefuse(std::optional<Value>& member, std::optional<Value> read,
                        std::string_view what, std::string_view value) {
    member = read;
    return read ? std::string() : expected(what, value);
}

std::string setFileName(std::optional<std::string>& member, std::string_view value) {
    if (value.empty()) {
        return expected("expected a file name", value);
    }
    member = std::string(value);
    return {};
}

std::string modeNames() {
    std::string_view names[std::size(kModes)];
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        names[i] = ModeOptionName(kModes[i]);
    }
    return OneOf(names);
}

constexpr CommandLineOption kOptions[] = {
    {"--help", "-h", "", "show this text and exit",
     [](Options& o, std::string_view) {
         o.help = true;
         return std::string();
     }},
    {"--headless", "", "", "run without a window, at a fixed frame time",
     [](Options& o, std::string_view) {
         o.headless = true;
         return std::string();
     }},
    {"--frames", "", "N", "stop after N frames",
     [](Options& o, std::string_view value) {
         return setOrRefuse(o.frames, parseNumber<int>(value, 1),
                            "expected a whole number of frames above 0", value);
     }},
    {"--screenshot", "", "FILE", "write the last frame to FILE (.png or .jpg)",
     [](Options& o, std::string_view value) {
         o.screenshot = std::string(value);
         return std::string();
     }},
    {"--window", "", "WxH", "size of the window or offscreen image (default 450x800)",
     [](Options& o, std::string_view value) {
         const auto size = parseWindow(value);
         if (!size) {
             return expected("expected WIDTHxHEIGHT, such as 450x800", value);
         }
         o.window = *size;
         return std::string();
     }},
    {"--mode", "", "MODE", "start a game directly: moves-easy, moves-hard or time",
     [](Options& o, std::string_view value) {
         return setOrRefuse(o.mode, parseMode(value), "expected " + modeNames(), value);
     }},
    {"--auto", "", "", "let the game play by itself",
     [](Options& o, std::string_view) {
         o.autoPlay = true;
         return std::string();
     }},
    {"--simulate", "", "N", "play N automatic games headless and report them",
     [](Options& o, std::string_view value) {
         return setOrRefuse(o.simulate, parseNumber<int>(value, 1),
                            "expected a whole number of games above 0", value);
     }},
    {"--seed", "", "S", "fix the random draws (a whole number)",
     [](Options& o, std::string_view value) {
         return setOrRefuse(o.seed, parseNumber<std::uint64_t>(value, 0), "expected a whole number",
                            value);
     }},
    {"--data-dir", "", "DIR", "keep saved files in DIR instead of the usual data folder",
     [](Options& o, std::string_view value) {
         // An empty name would quietly mean the usual folder: the player's own saves.
         if (value.empty()) {
             return std::string(" needs the name of a folder, not an empty text");
         }
         o.dataDir = std::string(value);
         return std::string();
     }},
    {"--theme", "", "THEME",
     "choose the theme, as the settings screen does: candy,\n"
     "space or black",
     [](Options& o, std::string_view value) {
         return setOrRefuse(o.theme, parseName(value, kThemeNames),
                            "expected " + OneOf(kThemeNames), value);
     }},
    {"--language", "", "LANG",
     "choose the language, as the settings screen does: en, ja,\n"
     "zh_cn, zh_tw, fr, de, es, it, pt, ko, ru or ar",
     [](Options& o, std::string_view value) {
         return setOrRefuse(o.language, parseName(value, kLanguageNames),
                            "expected " + OneOf(kLanguageNames), value);
     }},
    {"--record", "", "FILE",
     "write the seed, the saved records and every input of this\n"
     "run to the replay FILE (JSON) when it ends",
     [](Options& o, std::string_view value) { return setFileName(o.record, value); }},
    {"--replay", "", "FILE",
     "play the replay FILE back, in a window or headless, and say\n"
     "whether it ends as recorded",
     [](Options& o, std::string_view value) { return setFileName(o.replay, value); }},
    {"--verify", "", "FILE",
     "play the replay FILE back headless, as the games server's\n"
     "verifier does, and print what it proves as one JSON line",
     [](Options& o, std::string_view value) {
         o.verifyReplay = true;
         o.headless = true;
         return setFileName(o.replay, value);
     }},
    {"--server", "", "URL",
     "play as a client of the games server at URL (such as\n"
     "http://127.0.0.1:8080): online boards, account, cloud save",
     [](Options& o, std::string_view value) {
         if (value.find("://") == std::string_view::npos) {
             return expected("expected an address such as http://127.0.0.1:8080", value);
         }
         o.server = std::string(value);
         return std::string();
     }},
    {"--report", "", "DIR",
     "with --simulate: write a balancing report (CSV tables and a\n"
     "page of charts) into DIR",
     [](Options& o, std::string_view value) { return setFileName(o.report, value); }},
    {"--skill", "", "SKILL",
     "with --auto or --simulate: how the automatic player plays:\n"
     "novice, casual, expert or perfect (default: perfect, the\n"
     "best path at once)",
     [](Options& o, std::string_view value) {
         return setOrRefuse(o.skill, SkillFromName(value), "expected " + SkillNames(), value);
     }},
    {"--calibrate", "", "FILE",
     "fit a skill table to the games server's per-move play log\n"
     "(playlog.csv?table=moves) and print it",
     [](Options& o, std::string_view value) { return setFileName(o.calibrate, value); }},
};

constexpr EnvironmentVariable kEnvironment[] = {
    {"ZENTAROW_DATA_DIR", "like --data-dir; the option wins when both are given"},
    {"ZENTAROW_SERVER", "like --server; the option wins when both are given"},
    {"ZENTAROW_ASSETS_DIR", "where the templates and language files are (default: the\n"
                            "installed game's, else the assets folder of the source\n"
                            "tree the game was built from)"},
};

} // namespace

std::span<const CommandLineOption> CommandLineOptions() {
    return kOptions;
}

std::span<const EnvironmentVariable> EnvironmentVariables() {
    return kEnvironment;
}

std::string OneOf(std::span<const std::string_view> names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " or " : ", ";
        }
        text += names[i];
    }
    return text;
}

} // namespace zt::app
