#pragma once

// The game's clock. Every stored time is whole seconds since 1970-01-01 00:00:00 UTC as a
// signed 64-bit number, so records compare and subtract times without any calendar.

#include <chrono>
#include <cstdint>
#include <functional>

namespace zt::platform {

class SystemTime {
public:
    SystemTime() = delete;

    // Now, in whole seconds since the epoch; fractions are dropped.
    static std::int64_t Now();

    // Puts another clock behind Now (an empty function restores the system clock): a recorded
    // game and its replay both run on a clock that follows the game's own frame time, so every
    // stored time comes out the same.
    static void SetClock(std::function<std::int64_t()> clock);

    // The same for any point of the system clock (fractions dropped toward zero).
    static std::int64_t FromTimePoint(std::chrono::system_clock::time_point time);

    // How long a player must stay away to earn the daily coins, by the number of finished
    // games: the more they have played, the longer the pause (one day up to a week).
    static std::int64_t GetPlayTimeDuration(std::int32_t allCountPlay);
};

} // namespace zt::platform
