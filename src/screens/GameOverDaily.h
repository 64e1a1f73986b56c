#pragma once

// The daily challenge's part of a game over: the day's first finished try is marked in the daily
// record (so every later try of the day is practice, the retry included) and the game goes to
// the games server through the online side's outbox, offline too. The game-over screen names
// the day and says which it was.

#include "play/GameOverResults.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zt {

struct DailyTry {
    std::int64_t day = 0;
    bool practice = false;
};

// Nothing for a game that is not the daily challenge (or whose way of playing is another).
std::optional<DailyTry> SettleDailyTry(const GameOverResults& results, std::int64_t now);

// "Daily 2027-01-04 · ranked try", or the practice line, in the player's language.
std::string DailyTryText(const DailyTry& daily);

} // namespace zt
