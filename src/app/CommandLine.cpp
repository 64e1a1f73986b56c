#include "app/CommandLine.h"

#include "app/CommandLineOptions.h"
#include "platform/HelpText.h"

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
    if (options.report && !options.simulate && options.compare.empty()) {
        return "--report writes the report of a simulation: give --simulate N too";
    }
    if (options.calibrate &&
        (options.simulate || options.replay || options.record || options.autoPlay ||
         options.skill || options.mergeReport || !options.compare.empty())) {
        return "--calibrate reads a play log and prints a skill table: it plays no game and "
               "reads no report";
    }
    if (options.skill && !options.autoPlay && !options.simulate) {
        return "--skill says how automatic play plays: give --auto or --simulate N too";
    }
    if ((options.jobs || options.shard) && !options.simulate) {
        return "--jobs and --shard share out the games of a simulation: give --simulate N too";
    }
    if (options.shard && !options.seed) {
        return "--shard needs --seed: the shards of one run must play the seeds of one run";
    }
    if (options.mergeReport && options.mergeFolders.empty()) {
        return "--merge-report OUT needs the folders of the shards after it";
    }
    if (!options.compare.empty() && (options.compare.size() != 2 || !options.report)) {
        return "--compare takes two report folders, and --report the folder of the comparison";
    }
    if (options.simulate && (options.mergeReport || !options.compare.empty())) {
        return "--merge-report and --compare read reports already written: no --simulate";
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
    const std::size_t column = helpColumn();
    std::string text = "Usage: zentarow [options]\n"
                       "\n"
                       "Trace paths through touching pieces of one kind on a 6 x 6 board.\n"
                       "\n"
                       "Options:\n";
    for (const CommandLineOption& option : CommandLineOptions()) {
        platform::AppendHelpEntry(text, leftColumn(option), option.help, column);
    }
    text += "\nEnvironment:\n";
    for (const EnvironmentVariable& variable : EnvironmentVariables()) {
        platform::AppendHelpEntry(text, variable.name, variable.help, column);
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
        while (option->takesMore && result.error.empty() && i + 1 < args.size() &&
               !args[i + 1].starts_with("-")) {
            const std::string refusal = option->set(result.options, args[++i]);
            result.error = refusal.empty() ? refusal : std::string(arg) + refusal;
        }
    }
    if (result.error.empty()) {
        result.error = combinationError(result.options);
    }
    return result;
}

} // namespace zt::app
