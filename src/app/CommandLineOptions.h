#pragma once

// Every option of the command line, once: its name, the name of the value it takes, its line
// of --help and how it sets the options. ParseCommandLine and UsageText both read this table,
// so an option cannot be understood without being listed, or listed without being understood.

#include "app/CommandLine.h"

#include <span>
#include <string>
#include <string_view>

namespace zt::app {

struct CommandLineOption {
    std::string_view name;     // "--frames"
    std::string_view alias;    // another spelling that --help does not list, or empty
    std::string_view argument; // the value's name in --help; empty for a switch, which takes none
    // As --help prints it, after the column of names; a '\n' starts its next line there.
    std::string_view help;
    // Puts the value (empty for a switch) into options. Returns what the error says after the
    // option's name when the value is refused, else an empty text.
    std::string (*set)(Options& options, std::string_view value);
    // Also takes the words after its value, up to the next option, each handed to set in turn.
    bool takesMore = false;
};

// In the order --help lists them.
std::span<const CommandLineOption> CommandLineOptions();

// The variables of the environment the program reads, with their help laid out as an option's.
struct EnvironmentVariable {
    std::string_view name;
    std::string_view help;
};
std::span<const EnvironmentVariable> EnvironmentVariables();

// "a, b or c": the names a value may be, as --help and the errors give them.
std::string OneOf(std::span<const std::string_view> names);

} // namespace zt::app
