#include "load/PlayerScenario.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <thread>

namespace zt::load {
namespace {

// The token of an account's answer, {"account": {...}, "token": "..."}, without a JSON library:
// the tool only needs this one field of an answer it knows the shape of.
std::string TokenOf(const std::string& body) {
    const std::string key = "\"token\":\"";
    const std::size_t at = body.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + key.size();
    const std::size_t to = body.find('"', from);
    return to == std::string::npos ? std::string() : body.substr(from, to - from);
}

// A deterministic stream per connection and request, so runs are comparable.
std::mt19937 StreamFor(std::uint32_t seed, std::int32_t connection, std::int64_t sequence) {
    std::seed_seq seq{seed, static_cast<std::uint32_t>(connection),
                      static_cast<std::uint32_t>(sequence),
                      static_cast<std::uint32_t>(sequence >> 32)};
    return std::mt19937(seq);
}

// A report id in a GUID's form, as the game makes them, unique for each seed, connection and
// request: a run with a seed of its own never repeats another's reports.
std::string ReportId(std::uint32_t seed, std::int32_t connection, std::int64_t sequence) {
    char id[40];
    std::snprintf(id, sizeof id, "%08x-%04x-%04x-%04x-%012llx", seed,
                  static_cast<unsigned>(connection) >> 16,
                  static_cast<unsigned>(connection) & 0xffff, 0x4000u,
                  static_cast<unsigned long long>(sequence) & 0xffffffffffffull);
    return id;
}

} // namespace

Players MakePlayers(const std::string& host, std::uint16_t port, std::int32_t count,
                    std::string& error) {
    Players players;
    for (std::int32_t i = 0; i < count; ++i) {
        LoadRequest request{"POST", "/v1/accounts",
                            "{\"name\":\"Load " + std::to_string(i + 1) + "\"}", ""};
        const SimpleAnswer answer = SendOne(host, port, request);
        const std::string token = TokenOf(answer.body);
        if (answer.status != 201 || token.empty()) {
            error = "account " + std::to_string(i + 1) + ": status " +
                    std::to_string(answer.status) + " " + answer.body.substr(0, 200);
            break;
        }
        players.tokens.push_back(token);
    }
    return players;
}

MakeRequest PostScores(const Players& players, std::uint32_t seed) {
    return [tokens = players.tokens, seed](std::int32_t connection, std::int64_t sequence) {
        std::mt19937 random = StreamFor(seed, connection, sequence);
        const int mode = static_cast<int>(random() % 3);
        const int level = 1 + static_cast<int>(random() % 40);
        const long score = level * 100 + static_cast<long>(random() % 100);
        const std::string id = ReportId(seed, connection, sequence);
        LoadRequest request;
        request.method = "POST";
        request.target = "/v1/scores";
        request.token = tokens[random() % tokens.size()];
        request.body = "{\"reports\":[{\"id\":\"" + id + "\",\"mode\":" + std::to_string(mode) +
                       ",\"score\":" + std::to_string(score) +
                       ",\"level\":" + std::to_string(level) +
                       ",\"at\":" + std::to_string(std::time(nullptr)) + "}]}";
        return request;
    };
}

MakeRequest ReadBoards(const Players& players, std::uint32_t seed) {
    return [tokens = players.tokens, seed](std::int32_t connection, std::int64_t sequence) {
        static const char* const periods[] = {"today", "week", "all"};
        std::mt19937 random = StreamFor(seed, connection, sequence);
        LoadRequest request;
        request.target = "/v1/boards/" + std::to_string(random() % 3) +
                         (random() % 2 ? "/score" : "/level") + "?period=" + periods[random() % 3] +
                         "&top=10&around=3";
        request.token = tokens[random() % tokens.size()];
        return request;
    };
}

namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

const char* const kNames[] = {"Mika", "Aino",  "Kai",  "Lumi",  "Sora",  "Noor",  "Elif",
                              "Ravi", "Ines",  "Yuki", "Oskar", "Lea",   "Mateo", "Zara",
                              "Finn", "Amara", "Hugo", "Nia",   "Leon",  "Ivy",   "Jonas",
                              "Maya", "Emil",  "Saga", "Arlo",  "Rosa",  "Theo",  "Hana",
                              "Milo", "Ada",   "Otto", "Selma", "Tariq", "Wren",  "Juno"};
constexpr std::int32_t kNameCount = sizeof kNames / sizeof kNames[0];

std::string SeedName(std::int32_t index) {
    std::string name = kNames[index % kNameCount];
    if (index >= kNameCount) {
        name += ' ';
        name += std::to_string(index / kNameCount + 1);
    }
    return name;
}

// When a seeded game was played: today, earlier this week, or up to two months back; never in
// the future and never before the day (or week) it is meant for.
std::int64_t PlayedAt(std::mt19937& random, int when, std::int64_t now) {
    const std::int64_t today = now - now % kDay;
    const std::int64_t daysIntoWeek = (today / kDay + 3) % 7; // 1970-01-01 was a Thursday
    const std::int64_t weekStart = today - daysIntoWeek * kDay;
    std::int64_t from = today;
    std::int64_t to = now;
    if (when == 1) {
        from = weekStart;
    } else if (when == 2) {
        from = now - 60 * kDay;
        to = weekStart - 1;
    }
    return to <= from ? from : from + static_cast<std::int64_t>(random() % (to - from));
}

std::string GamesBody(std::mt19937& random, std::int32_t player, std::int64_t now,
                      std::int32_t& games) {
    std::string body = "{\"reports\":[";
    games = 4 + static_cast<std::int32_t>(random() % 6);
    for (std::int32_t game = 0; game < games; ++game) {
        const int mode = static_cast<int>(random() % 3);
        // A skill of the player's own, so the boards are not all alike.
        const int level = 1 + static_cast<int>((player * 7 + random() % 12) % 30);
        const long score = level * 120 + static_cast<long>(random() % 400);
        // The first game of each player is today's, so today's board has everyone.
        const int when = game == 0 ? 0 : static_cast<int>(random() % 3);
        body += game == 0 ? "" : ",";
        body += "{\"id\":\"" + ReportId(0x5eed, player, game) +
                "\",\"mode\":" + std::to_string(mode) + ",\"score\":" + std::to_string(score) +
                ",\"level\":" + std::to_string(level) +
                ",\"at\":" + std::to_string(PlayedAt(random, when, now)) + "}";
    }
    return body + "]}";
}

std::string AchievementsBody(std::mt19937& random, std::int64_t now, std::int32_t& unlocks) {
    std::string body = "{\"unlocks\":[";
    unlocks = 1 + static_cast<std::int32_t>(random() % 6);
    const std::uint32_t first = random() % 30;
    for (std::int32_t i = 0; i < unlocks; ++i) {
        body += i == 0 ? "" : ",";
        body += "{\"index\":" + std::to_string((first + static_cast<std::uint32_t>(i) * 7) % 30) +
                ",\"at\":" + std::to_string(PlayedAt(random, 2, now)) + "}";
    }
    return body + "]}";
}

std::string Refused(const std::string& what, const SimpleAnswer& answer) {
    return what + ": status " + std::to_string(answer.status) + " " + answer.body.substr(0, 200);
}

} // namespace

Seeded SeedPlayers(const std::string& host, std::uint16_t port, std::int32_t count,
                   std::uint32_t seed, std::int64_t now) {
    Seeded seeded;
    std::mt19937 random(seed);
    for (std::int32_t player = 0; player < count; ++player) {
        const std::string name = SeedName(player);
        const SimpleAnswer made =
            SendOne(host, port, {"POST", "/v1/accounts", "{\"name\":\"" + name + "\"}", ""});
        const std::string token = TokenOf(made.body);
        if (made.status != 201 || token.empty()) {
            seeded.error = Refused("making " + name, made);
            return seeded;
        }
        ++seeded.players;
        std::int32_t games = 0;
        const SimpleAnswer posted = SendOne(
            host, port, {"POST", "/v1/scores", GamesBody(random, player, now, games), token});
        if (posted.status != 200) {
            seeded.error = Refused("the games of " + name, posted);
            return seeded;
        }
        seeded.games += games;
        std::int32_t unlocks = 0;
        const SimpleAnswer unlocked =
            SendOne(host, port,
                    {"POST", "/v1/achievements", AchievementsBody(random, now, unlocks), token});
        if (unlocked.status != 200) {
            seeded.error = Refused("the achievements of " + name, unlocked);
            return seeded;
        }
        seeded.achievements += unlocks;
    }
    return seeded;
}

bool WaitForServer(const std::string& host, std::uint16_t port, std::int32_t seconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        if (SendOne(host, port, {"GET", "/v1/health", "", ""}).status == 200) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace zt::load
