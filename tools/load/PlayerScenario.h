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

} // namespace zt::load
