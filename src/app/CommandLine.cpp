#include "app/CommandLine.h"

#include "app/CommandLineOptions.h"

#include <algorithm>

namespace zt::app {
namespace {

const CommandLineOption* findOption(std::string_view arg) {
    for (const CommandLineOption& option : CommandLineOptions()) {
        if (arg == option.name || (!option.alias.empty() && arg == option.alias)) {
            return &option;
        }
    }
    return nullptr;
}

// Options that are each fine alone but not together.
std::string combinationError(const Options& options) {
    if (options.report && !options.simulate) {
        return "--report writes the report of a simulation: give --simulate N too";
    }
    if (options.calibrate && (options.simulate || options.replay || options.record ||
                              options.autoPlay || options.skill)) {
        return "--calibrate reads a play log and prints a skill table: it plays no game";
    }
    if (options.skill && !options.autoPlay && !options.simulate) {
        return "--skill says how automatic play plays: give --auto or --simulate N too";
    }
    if (options.replay && (options.record || options.mode || options.seed || options.autoPlay ||
                           options.theme || options.language || options.simulate)) {
        return "--replay plays the recorded game as it was: it takes no --record, --mode, "
               "--seed, --auto, --theme, --language or --simulate";
    }
    return {};
}

std::string leftColumn(const CommandLineOption& option) {
    std::string text(option.name);
    if (!option.argument.empty()) {
        text += ' ';
        text += option.argument;
    }
    return text;
}

// The help column starts two spaces after the longest name, so no name runs into its text.
std::size_t helpColumn() {
    std::size_t widest = 0;
    for (const CommandLineOption& option : CommandLineOptions()) {
        widest = std::max(widest, leftColumn(option).size());
    }
    for (const EnvironmentVariable& variable : EnvironmentVariables()) {
        widest = std::max(widest, variable.name.size());
    }
    return widest + 2;
}

// "  left   help", each further line of help indented to the help column.
void appendEntry(std::string& text, std::string_view left, std::string_view help,
                 std::size_t column) {
    text += "  ";
    text += left;
    text.append(column - left.size(), ' ');
    for (std::size_t start = 0;;) {
        const std::size_t end = help.find('\n', start);
        text += help.substr(start, end - start);
        text += '\n';
        if (end == std::string_view::npos) {
            return;
        }
        text.append(2 + column, ' ');
        start = end + 1;
    }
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
    return "moves-easy";
}

std::string UsageText() {
    const std::size_t column = helpColumn();
    std::string text = "Usage: zentarow [options]\n"
                       "\n"
                       "Trace paths through touching pieces of one kind on a 6 x 6 board.\n"
                       "\n"
                       "Options:\n";
    for (const CommandLineOption& option : CommandLineOptions()) {
        appendEntry(text, leftColumn(option), option.help, column);
    }
    text += "\nEnvironment:\n";
    for (const EnvironmentVariable& variable : EnvironmentVariables()) {
        appendEntry(text, variable.name, variable.help, column);
    }
    return text;
}

ParseResult ParseCommandLine(std::span<const std::string_view> args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        // Every error about an option starts with the option as it was typed.
        const std::string_view arg = args[i];
        const CommandLineOption* option = findOption(arg);
        if (option == nullptr) {
            result.error = "unknown option '" + std::string(arg) + "'";
            break;
        }
        std::string_view value;
        if (!option->argument.empty()) {
            if (i + 1 >= args.size()) {
                result.error = std::string(arg) + " needs a value";
                break;
            }
            value = args[++i];
        }
        if (const std::string refusal = option->set(result.options, value); !refusal.empty()) {
            result.error = std::string(arg) + refusal;
        }
    }
    if (result.error.empty()) {
        result.error = combinationError(result.options);
    }
    return result;
}

} // namespace zt::app
