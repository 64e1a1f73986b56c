#pragma once

// Simulated players for the load generator: accounts made on the server first, then each
// request plays as one of them (picked at random, so every player shows on the boards), posting the
// scores of finished games or reading the boards the ranking screen shows, as a real client does
// (docs/SERVER_API.md).

#include "load/LoadRun.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zt::load {

struct Players {
    std::vector<std::string> tokens;
};

// Makes `count` accounts ("Load 1", "Load 2", ...); fewer when the server refuses (the answer's
// first failure goes to error).
Players MakePlayers(const std::string& host, std::uint16_t port, std::int32_t count,
                    std::string& error);

// Each request posts one finished game of a random way of playing with a new report id.
MakeRequest PostScores(const Players& players, std::uint32_t seed);
// Each request reads a board (a random way of playing, value and period) with the player's rank
// and neighbours, as the ranking screen does.
MakeRequest ReadBoards(const Players& players, std::uint32_t seed);

// What SeedPlayers made.
struct Seeded {
    std::int32_t players = 0;
    std::int32_t games = 0;
    std::int32_t achievements = 0;
    std::string error; // the first refusal; seeding stops there
};

// A ranking worth looking at on a fresh server: `count` players with names people have (a
// number after the name once the list runs out), each with a few games of every kind spread
// over today, this week and the weeks before, and a few achievements. `now` is Unix seconds.
Seeded SeedPlayers(const std::string& host, std::uint16_t port, std::int32_t count,
                   std::uint32_t seed, std::int64_t now);

// True once the server answers GET /v1/health, asking every 100 ms for at most `seconds`.
bool WaitForServer(const std::string& host, std::uint16_t port, std::int32_t seconds);

} // namespace zt::load
