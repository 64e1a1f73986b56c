#include "app/SimulationTables.h"

#include <charconv>
#include <cstdio>
#include <initializer_list>

namespace zt::app {
namespace {

constexpr std::string_view GamesHeader =
    "mode,skill,seed,score,level_reached,moves,combo_paths,coins_earned,coins_level_bonus,"
    "coins_spent_remove,coins_spent_add_moves,coins_spent_hint,seconds,end\n";
constexpr std::string_view LevelsHeader = "mode,skill,seed,level,moves,seconds,passed\n";
constexpr std::size_t GameFields = 14;
constexpr std::size_t LevelFields = 7;

std::string secondsText(double value, Seconds seconds) {
    char text[64];
    if (seconds == Seconds::Exact) {
        // The shortest text that reads back as the same number.
        const auto written = std::to_chars(text, text + sizeof text, value);
        return std::string(text, written.ptr);
    }
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::vector<std::string_view> fields(std::string_view row) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t comma = row.find(',', start);
        out.push_back(row.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return out;
        }
        start = comma + 1;
    }
}

template <typename Number> bool read(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// The rows of a table after its header, which must be the one given.
std::optional<std::vector<std::string_view>> rows(std::string_view csv, std::string_view header) {
    if (!csv.starts_with(header)) {
        return std::nullopt;
    }
    std::vector<std::string_view> out;
    for (std::size_t start = header.size(); start < csv.size();) {
        const std::size_t end = csv.find('\n', start);
        if (end == std::string_view::npos) {
            return std::nullopt; // a table cut short
        }
        out.push_back(csv.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The fields joined by commas.
std::string row(std::initializer_list<std::string> fields) {
    std::string text;
    for (const std::string& field : fields) {
        if (!text.empty()) {
            text += ',';
        }
        text += field;
    }
    return text;
}

} // namespace

std::string GameRow(const SimulatedGame& g, Seconds seconds) {
    using std::to_string;
    return row({g.mode, g.skill, to_string(g.seed), to_string(g.score), to_string(g.level),
                to_string(g.movesUsed), to_string(g.comboPaths), to_string(g.coinsEarned),
                to_string(g.coinsLevelBonus), to_string(g.coinsSpent[0]),
                to_string(g.coinsSpent[1]), to_string(g.coinsSpent[2]),
                secondsText(g.secondsSimulated, seconds), g.reason});
}

std::string LevelRow(const SimulatedGame& g, const SimulatedLevel& level, Seconds seconds) {
    using std::to_string;
    return row({g.mode, g.skill, to_string(g.seed), to_string(level.level), to_string(level.moves),
                secondsText(level.seconds, seconds), level.passed ? "1" : "0"});
}

std::string GamesCsv(const std::vector<SimulatedGame>& games) {
    std::string csv(GamesHeader);
    for (const SimulatedGame& game : games) {
        csv += GameRow(game, Seconds::Hundredths) + "\n";
    }
    return csv;
}

std::string LevelsCsv(const std::vector<SimulatedGame>& games) {
    std::string csv(LevelsHeader);
    for (const SimulatedGame& game : games) {
        for (const SimulatedLevel& level : game.levels) {
            csv += LevelRow(game, level, Seconds::Hundredths) + "\n";
        }
    }
    return csv;
}

std::optional<SimulatedGame> ParseGameRow(std::string_view row) {
    const std::vector<std::string_view> f = fields(row);
    if (f.size() != GameFields) {
        return std::nullopt;
    }
    SimulatedGame g;
    g.mode = std::string(f[0]);
    g.skill = std::string(f[1]);
    g.reason = std::string(f[13]);
    std::int32_t* figures[] = {&g.score,         &g.level,         &g.movesUsed,
                               &g.comboPaths,    &g.coinsEarned,   &g.coinsLevelBonus,
                               &g.coinsSpent[0], &g.coinsSpent[1], &g.coinsSpent[2]};
    bool ok = read(f[2], g.seed) && read(f[12], g.secondsSimulated);
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        ok = ok && read(f[3 + i], *figures[i]);
    }
    return ok ? std::optional(std::move(g)) : std::nullopt;
}

std::optional<SimulatedLevel> ParseLevelRow(std::string_view row, std::uint64_t& seed) {
    const std::vector<std::string_view> f = fields(row);
    SimulatedLevel level;
    if (f.size() != LevelFields || !read(f[2], seed) || !read(f[3], level.level) ||
        !read(f[4], level.moves) || !read(f[5], level.seconds) || (f[6] != "0" && f[6] != "1")) {
        return std::nullopt;
    }
    level.passed = f[6] == "1";
    return level;
}

std::optional<std::vector<SimulatedGame>>
ReadTables(std::string_view gamesCsv, std::string_view levelsCsv, std::string& error) {
    const auto gameRows = rows(gamesCsv, GamesHeader);
    const auto levelRows = rows(levelsCsv, LevelsHeader);
    if (!gameRows || !levelRows) {
        error = "a table without its header, or cut short";
        return std::nullopt;
    }
    std::vector<SimulatedGame> games;
    std::size_t next = 0; // each game's levels follow one another, in the order of the games
    for (std::string_view row : *gameRows) {
        std::optional<SimulatedGame> game = ParseGameRow(row);
        if (!game) {
            error = "a row of games.csv that is none: " + std::string(row);
            return std::nullopt;
        }
        for (; next < levelRows->size(); ++next) {
            std::uint64_t seed = 0;
            const std::optional<SimulatedLevel> level = ParseLevelRow((*levelRows)[next], seed);
            if (!level) {
                error = "a row of levels.csv that is none: " + std::string((*levelRows)[next]);
                return std::nullopt;
            }
            if (seed != game->seed) {
                break;
            }
            game->levels.push_back(*level);
        }
        games.push_back(std::move(*game));
    }
    if (next != levelRows->size()) {
        error = "rows of levels.csv for no game of games.csv";
        return std::nullopt;
    }
    return games;
}

} // namespace zt::app
