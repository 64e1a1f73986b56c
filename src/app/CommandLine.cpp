/*
 * Reads the arguments from left to right into an Options value and stops at the first error, which
 * it returns as text. Each option that takes a value fetches it through a shared lambda that also
 * moves the loop forward, then hands it to a small parser that returns nullopt for text it does
 * not accept. Rules that involve two options are checked after the loop, because options may come
 * in any order. When the error is not empty, the options are only partly filled in.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace zt::app {
namespace {

// The whole text must be one number. In "12x" the parse ends before the x, so the end check
// refuses it; empty text and numbers too large for the type come back as errors from from_chars.
// It also takes no leading space or plus sign, and no minus sign for an unsigned type.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text, Number minimum) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < minimum) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first lowercase x, so "450x800" gives 450 and 800. In "450x800x2" the second part
// is "800x2", which is not a number, and the whole text is refused. Each side must lie between 1
// and 8192.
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

std::optional<ModeOption> parseMode(std::string_view text) {
    // Compares with the names ModeOptionName gives, so each spelling is kept in one place. A new
    // mode must be added to this list as well, or it can never be chosen.
    for (ModeOption mode : {ModeOption::MovesEasy, ModeOption::MovesHard, ModeOption::Time}) {
        if (text == ModeOptionName(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

// The position of text in names, as a stored id.
std::optional<std::int32_t> parseName(std::string_view text,
                                      std::span<const std::string_view> names) {
    // The index is the stored id, so reordering a name table would change what saved settings
    // mean. With the theme names, "black" stands at index 2 and gives id 2. Case must match
    // exactly.
    for (std::size_t id = 0; id < names.size(); ++id) {
        if (text == names[id]) {
            return static_cast<std::int32_t>(id);
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view ModeOptionName(ModeOption mode) {
    switch (mode) {
    case ModeOption::MovesEasy:
        return "moves-easy";
    case ModeOption::MovesHard:
        return "moves-hard";
    case ModeOption::Time:
        return "time";
    }
    // Reached only by a value outside the enum; every listed mode has returned by now.
    return "moves-easy";
}

std::string UsageText() {
    // The mode, theme and language names and the default window size are written out by hand here.
    // They must be kept in step with the name tables, ModeOptionName and WindowSize.
    return "Usage: zentarow [options]\n"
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
           "  --report DIR         with --simulate: write a balancing report (CSV tables and a\n"
           "                       page of charts) into DIR\n"
           "\n"
           "Environment:\n"
           "  ZENTAROW_DATA_DIR    like --data-dir; the option wins when both are given\n"
           "  ZENTAROW_ASSETS_DIR  where the templates and language files are (default: the\n"
           "                       installed game's, else the assets folder of the source\n"
           "                       tree the game was built from)\n";
}

ParseResult ParseCommandLine(std::span<const std::string_view> args) {
    ParseResult result;
    Options& options = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Options that take a value read it here; a missing value is an error of its own.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) {
                result.error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            // Moving the index on keeps the loop from reading the value as an option. Whatever
            // comes next is taken, even if it starts with dashes: in "--frames --auto" the text
            // "--auto" becomes the value and is then refused as a number.
            return args[++i];
        };
        // Builds messages such as: --frames: expected a whole number of frames above 0, not 'abc'.
        // It only sets the error; the check at the end of the loop body does the stopping.
        auto fail = [&](std::string_view what, std::string_view text) {
            result.error =
                std::string(arg) + ": " + std::string(what) + ", not '" + std::string(text) + "'";
        };

        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--auto") {
            options.autoPlay = true;
        } else if (arg == "--frames") {
            const auto text = value();
            if (!text) {
                // This leaves the argument loop itself, with the error already set by the lambda.
                // The other branches that read a value do the same.
                break;
            }
            // An empty optional means both "not given" and "not accepted", so the error text is
            // what tells the two apart. If an option is repeated, the last value wins.
            options.frames = parseNumber<int>(*text, 1);
            if (!options.frames) {
                fail("expected a whole number of frames above 0", *text);
            }
        } else if (arg == "--simulate") {
            const auto text = value();
            if (!text) {
                break;
            }
            options.simulate = parseNumber<int>(*text, 1);
            if (!options.simulate) {
                fail("expected a whole number of games above 0", *text);
            }
        } else if (arg == "--seed") {
            const auto text = value();
            if (!text) {
                break;
            }
            options.seed = parseNumber<std::uint64_t>(*text, 0);
            if (!options.seed) {
                fail("expected a whole number", *text);
            }
        } else if (arg == "--window") {
            const auto text = value();
            if (!text) {
                break;
            }
            // The window is a plain value with a default, not an optional, so it is replaced only
            // when the text parses.
            if (const auto size = parseWindow(*text)) {
                options.window = *size;
            } else {
                fail("expected WIDTHxHEIGHT, such as 450x800", *text);
            }
        } else if (arg == "--mode") {
            const auto text = value();
            if (!text) {
                break;
            }
            options.mode = parseMode(*text);
            if (!options.mode) {
                fail("expected moves-easy, moves-hard or time", *text);
            }
        } else if (arg == "--screenshot") {
            const auto text = value();
            if (!text) {
                break;
            }
            options.screenshot = std::string(*text);
        } else if (arg == "--data-dir") {
            const auto text = value();
            if (!text) {
                break;
            }
            // An empty name would quietly mean the usual folder: the player's own saves.
            if (text->empty()) {
                result.error = "--data-dir needs the name of a folder, not an empty text";
                break;
            }
            options.dataDir = std::string(*text);
        } else if (arg == "--record" || arg == "--replay" || arg == "--report") {
            // The three options share a branch because each takes a text that must not be empty.
            // The conditional below yields a reference to the matching field, so one assignment
            // serves them all.
            const auto text = value();
            if (!text) {
                break;
            }
            if (text->empty()) {
                fail("expected a file name", *text);
                break;
            }
            (arg == "--record"   ? options.record
             : arg == "--replay" ? options.replay
                                 : options.report) = std::string(*text);
        } else if (arg == "--theme") {
            const auto text = value();
            if (!text) {
                break;
            }
            options.theme = parseName(*text, kThemeNames);
            if (!options.theme) {
                fail("expected candy, space or black", *text);
            }
        } else if (arg == "--language") {
            const auto text = value();
            if (!text) {
                break;
            }
            options.language = parseName(*text, kLanguageNames);
            if (!options.language) {
                fail("expected en, ja, zh_cn, zh_tw, fr, de, es, it, pt, ko, ru or ar", *text);
            }
        } else {
            result.error = "unknown option '" + std::string(arg) + "'";
        }
        // Without this stop, a later bad option would overwrite the first message.
        if (!result.error.empty()) {
            break;
        }
    }
    // Checked only now so that "--report out --simulate 5" works as well as the other order.
    if (result.error.empty() && options.report && !options.simulate) {
        result.error = "--report writes the report of a simulation: give --simulate N too";
    }
    // The options that shape the game are refused, while those such as --headless, --window and
    // --frames stay allowed. --report needs no mention: it requires --simulate, which is refused
    // here.
    if (result.error.empty() && options.replay &&
        (options.record || options.mode || options.seed || options.autoPlay || options.theme ||
         options.language || options.simulate)) {
        result.error = "--replay plays the recorded game as it was: it takes no --record, --mode, "
                       "--seed, --auto, --theme, --language or --simulate";
    }
    return result;
}

} // namespace zt::app
