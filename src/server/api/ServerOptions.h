#pragma once

// The command line of zentarow-server: one table of options, read by both the parser and
// --help, in the spirit of the game's own (app/CommandLineOptions.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zt::server {

inline constexpr std::uint16_t kDefaultPort = 8370;

struct ServerOptions {
    bool help = false;
    std::string listen = "127.0.0.1";
    std::uint16_t port = kDefaultPort; // 0: any free port
    std::optional<std::string> database;
    std::optional<std::string> dataDir;
    std::optional<std::string> webRoot;
    std::optional<std::int32_t> threads;  // network threads
    std::optional<std::int32_t> workers;  // handler threads, each with its database connection
    bool verify = false;                  // run a verifier instead of the HTTP server
    std::optional<std::string> game;      // the game's binary the verifier plays replays with
    std::optional<std::string> nameWords; // the word list names are checked against
    std::optional<bool> rankUnverified;   // none: ZENTAROW_RANK_UNVERIFIED, else on
    // Finished games a minute, 0 for no limit; none: the defaults of SubmissionRates.
    std::optional<std::int64_t> submissionsPerAccount;
    std::optional<std::int64_t> submissionsPerAddress;
};

struct ServerParseResult {
    ServerOptions options;
    std::string error; // empty when the command line was understood
};

ServerParseResult ParseServerOptions(std::span<const std::string_view> args);
std::string ServerUsageText();

// Where the server keeps its SQLite file unless told otherwise: dataDir, else
// $XDG_DATA_HOME/zentarow-server, else ~/.local/share/zentarow-server.
std::string ServerDataFolder(const std::optional<std::string>& dataDir);

// The database to use: --database, else ZENTAROW_DATABASE, else the data folder's SQLite file.
std::string DatabaseLocation(const ServerOptions& options, const std::string& dataFolder);

// The game's binary a verifier runs: --game, else zentarow beside this program.
std::string GameProgram(const ServerOptions& options, std::string_view serverProgram);

// Whether score reports without a replay are ranked: --rank-unverified, else
// ZENTAROW_RANK_UNVERIFIED (on or off), else on. An environment value that is neither is an
// error, named in `error`.
bool RankUnverified(const ServerOptions& options, std::string& error);

// The key of the designers' page: ZENTAROW_DESIGNERS_KEY, or empty for none.
std::string DesignersKey();

// The location as a log line may show it: a password in it is replaced by "***".
std::string LocationForLog(std::string_view location);

} // namespace zt::server
