#include "load/PlayerScenario.h"

#include <cstdio>
#include <ctime>
#include <random>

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

} // namespace zt::load
