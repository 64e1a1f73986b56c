#include "server/api/ServerOptions.h"

#include "platform/HelpText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace zt::server {
namespace {

struct ServerOption {
    std::string_view name;
    std::string_view argument; // empty for a switch
    std::string_view help;     // a '\n' starts its next line in the help column
    std::string (*set)(ServerOptions& options, std::string_view value);
};

std::optional<std::int64_t> parseNumber(std::string_view text, std::int64_t minimum,
                                        std::int64_t maximum) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < minimum ||
        value > maximum) {
        return std::nullopt;
    }
    return value;
}

std::string expected(std::string_view what, std::string_view value) {
    return ": expected " + std::string(what) + ", not '" + std::string(value) + "'";
}

std::string setText(std::optional<std::string>& member, std::string_view what,
                    std::string_view value) {
    if (value.empty()) {
        return expected(what, value);
    }
    member = std::string(value);
    return {};
}

std::string setCount(std::optional<std::int32_t>& member, std::string_view value) {
    const auto count = parseNumber(value, 1, 256);
    if (!count) {
        return expected("a whole number from 1 to 256", value);
    }
    member = static_cast<std::int32_t>(*count);
    return {};
}

std::string setRate(std::optional<std::int64_t>& member, std::string_view value) {
    const auto rate = parseNumber(value, 0, 1'000'000);
    if (!rate) {
        return expected("a whole number from 0 to 1000000", value);
    }
    member = *rate;
    return {};
}

std::optional<bool> parseSwitch(std::string_view value) {
    if (value == "on") {
        return true;
    }
    if (value == "off") {
        return false;
    }
    return std::nullopt;
}

constexpr ServerOption kOptions[] = {
    {"--help", "", "show this text and exit",
     [](ServerOptions& o, std::string_view) {
         o.help = true;
         return std::string();
     }},
    {"--listen", "ADDR",
     "the address to listen on (default 127.0.0.1: this machine\n"
     "only; 0.0.0.0 for every network)",
     [](ServerOptions& o, std::string_view value) {
         if (value.empty()) {
             return expected("an address", value);
         }
         o.listen = std::string(value);
         return std::string();
     }},
    {"--port", "N", "the port to listen on (default 8370; 0 picks a free one)",
     [](ServerOptions& o, std::string_view value) {
         const auto port = parseNumber(value, 0, 65535);
         if (!port) {
             return expected("a port from 0 to 65535", value);
         }
         o.port = static_cast<std::uint16_t>(*port);
         return std::string();
     }},
    {"--database", "LOCATION",
     "sqlite:FILE or postgresql://USER@HOST/NAME (default: the\n"
     "file zentarow.sqlite in the data folder)",
     [](ServerOptions& o, std::string_view value) {
         return setText(o.database, "a database location", value);
     }},
    {"--data-dir", "DIR", "keep the server's files in DIR instead of the usual folder",
     [](ServerOptions& o, std::string_view value) {
         return setText(o.dataDir, "the name of a folder", value);
     }},
    {"--web-root", "DIR", "serve the browser edition's files from DIR",
     [](ServerOptions& o, std::string_view value) {
         return setText(o.webRoot, "the name of a folder", value);
     }},
    {"--threads", "N", "network threads (default 2)",
     [](ServerOptions& o, std::string_view value) { return setCount(o.threads, value); }},
    {"--workers", "N",
     "threads answering requests, each with its own database\n"
     "connection (default 4)",
     [](ServerOptions& o, std::string_view value) { return setCount(o.workers, value); }},
    {"--verify", "",
     "verify the queue's games instead of serving: play each replay\n"
     "in a child process of the game; run as many as wanted",
     [](ServerOptions& o, std::string_view) {
         o.verify = true;
         return std::string();
     }},
    {"--game", "FILE",
     "with --verify: the game's program (default: zentarow beside\n"
     "this program)",
     [](ServerOptions& o, std::string_view value) {
         return setText(o.game, "the game's program", value);
     }},
    {"--rank-unverified", "on|off",
     "rank score reports sent without a replay, as clients that\n"
     "send none yet need (listed as unverified games); off ranks\n"
     "only the games a verifier proved (default on)",
     [](ServerOptions& o, std::string_view value) {
         o.rankUnverified = parseSwitch(value);
         return o.rankUnverified ? std::string() : expected("on or off", value);
     }},
    {"--submissions-per-account", "N",
     "finished games (POST /v1/games and /v1/scores) one account\n"
     "may send a minute; more are refused with 429 (default 30,\n"
     "0 for no limit)",
     [](ServerOptions& o, std::string_view value) {
         return setRate(o.submissionsPerAccount, value);
     }},
    {"--submissions-per-address", "N",
     "the same for one network address, whoever sends (default\n"
     "120, 0 for no limit)",
     [](ServerOptions& o, std::string_view value) {
         return setRate(o.submissionsPerAddress, value);
     }},
    {"--name-words", "FILE",
     "refuse names that hold a word of FILE (one a line, any case;\n"
     "'#' starts a comment line); default: no list",
     [](ServerOptions& o, std::string_view value) {
         return setText(o.nameWords, "the name of a file", value);
     }},
};

struct EnvironmentEntry {
    std::string_view name;
    std::string_view help;
};

constexpr EnvironmentEntry kEnvironment[] = {
    {"ZENTAROW_DATABASE", "like --database, so that a password need not be on the\n"
                          "command line; the option wins when both are given"},
    {"PGPASSWORD", "the PostgreSQL password, when the location has none"},
    {"ZENTAROW_RANK_UNVERIFIED", "like --rank-unverified (on or off); the option wins"},
    {"ZENTAROW_DESIGNERS_KEY", "the key the designers' page (/designers/) asks for; without\n"
                               "one the page is served to this machine only"},
    {"ZENTAROW_SERVER_SECRET", "the secret the daily seeds are drawn from (at least 32\n"
                               "characters), the same for every server and verifier of one\n"
                               "database; without it one is made in the data folder"},
};

std::string leftColumn(const ServerOption& option) {
    std::string text(option.name);
    if (!option.argument.empty()) {
        text += ' ';
        text += option.argument;
    }
    return text;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

ServerParseResult ParseServerOptions(std::span<const std::string_view> args) {
    ServerParseResult result;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string_view arg = args[i];
        const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                         [&](const ServerOption& o) { return o.name == arg; });
        if (option == std::end(kOptions)) {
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
        if (std::string refusal = option->set(result.options, value); !refusal.empty()) {
            result.error = std::string(arg) + refusal;
        }
    }
    return result;
}

std::string ServerUsageText() {
    std::size_t widest = 0;
    for (const ServerOption& option : kOptions) {
        widest = std::max(widest, leftColumn(option).size());
    }
    for (const EnvironmentEntry& entry : kEnvironment) {
        widest = std::max(widest, entry.name.size());
    }
    const std::size_t column = widest + 2;
    std::string text = "Usage: zentarow-server [options]\n"
                       "\n"
                       "The games server of Zentarow: accounts, boards, achievements and cloud\n"
                       "saves for the game's editions, and the browser edition's files.\n"
                       "\n"
                       "Options:\n";
    for (const ServerOption& option : kOptions) {
        platform::AppendHelpEntry(text, leftColumn(option), option.help, column);
    }
    text += "\nEnvironment:\n";
    for (const EnvironmentEntry& entry : kEnvironment) {
        platform::AppendHelpEntry(text, entry.name, entry.help, column);
    }
    return text;
}

std::string ServerDataFolder(const std::optional<std::string>& dataDir) {
    if (dataDir && !dataDir->empty()) {
        return *dataDir;
    }
    const std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') {
        return xdg + "/zentarow-server";
    }
    const std::string home = environment("HOME");
    return (home.empty() ? std::string(".") : home) + "/.local/share/zentarow-server";
}

std::string GameProgram(const ServerOptions& options, std::string_view serverProgram) {
    if (options.game) {
        return *options.game;
    }
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        self = std::filesystem::path(serverProgram);
    }
    return (self.parent_path() / "zentarow").string();
}

bool RankUnverified(const ServerOptions& options, std::string& error) {
    if (options.rankUnverified) {
        return *options.rankUnverified;
    }
    const std::string fromEnvironment = environment("ZENTAROW_RANK_UNVERIFIED");
    if (fromEnvironment.empty()) {
        return true;
    }
    const std::optional<bool> value = parseSwitch(fromEnvironment);
    if (!value) {
        error = "ZENTAROW_RANK_UNVERIFIED" + expected("on or off", fromEnvironment);
        return true;
    }
    return *value;
}

std::string DesignersKey() {
    return environment("ZENTAROW_DESIGNERS_KEY");
}

std::string DatabaseLocation(const ServerOptions& options, const std::string& dataFolder) {
    if (options.database) {
        return *options.database;
    }
    if (std::string fromEnvironment = environment("ZENTAROW_DATABASE"); !fromEnvironment.empty()) {
        return fromEnvironment;
    }
    return "sqlite:" + dataFolder + "/zentarow.sqlite";
}

std::string LocationForLog(std::string_view location) {
    std::string shown(location);
    // postgresql://user:password@host/...: the password sits between the user's colon and '@'.
    const std::size_t scheme = shown.find("://");
    if (scheme != std::string::npos) {
        const std::size_t start = scheme + 3;
        const std::size_t at = shown.find('@', start);
        const std::size_t colon = shown.find(':', start);
        if (at != std::string::npos && colon != std::string::npos && colon < at) {
            shown.replace(colon + 1, at - colon - 1, "***");
        }
    }
    // ...?password=secret&...: a parameter of the URI, up to the next one.
    for (std::size_t found = shown.find("password="); found != std::string::npos;
         found = shown.find("password=", found + 1)) {
        const std::size_t start = found + 9;
        const std::size_t end = std::min(shown.find('&', start), shown.size());
        shown.replace(start, end - start, "***");
    }
    return shown;
}

} // namespace zt::server
