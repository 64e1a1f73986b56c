#pragma once

// The game's clock. Every stored time is whole seconds since 1970-01-01 00:00:00 UTC as a
// signed 64-bit number, so records compare and subtract times without any calendar.

#include <chrono>
#include <cstdint>

namespace zt::platform {

class SystemTime {
public:
    SystemTime() = delete;

    // Now, in whole seconds since the epoch; fractions are dropped.
    static std::int64_t Now();

    // The same for any point of the system clock (fractions dropped toward zero).
    static std::int64_t FromTimePoint(std::chrono::system_clock::time_point time);

    // How long a player must stay away to earn the daily coins, by the number of finished
    // games: the more they have played, the longer the pause (one day up to a week).
    static std::int64_t GetPlayTimeDuration(std::int32_t allCountPlay);
};

} // namespace zt::platform
