/*
 * Supplies the time in whole seconds since the Unix epoch, and a duration in seconds that grows
 * with a play count. Now asks the clock installed by SetClock and returns its value unchanged;
 * while none is installed, it reads the system clock.
 */
#include "platform/SystemTime.h"

#include <utility>

namespace zt::platform {
namespace {

std::function<std::int64_t()>& clockSlot() {
    static std::function<std::int64_t()> clock;
    return clock;
}

} // namespace

std::int64_t SystemTime::Now() {
    if (const auto& clock = clockSlot()) {
        return clock();
    }
    return FromTimePoint(std::chrono::system_clock::now());
}

void SystemTime::SetClock(std::function<std::int64_t()> clock) {
    clockSlot() = std::move(clock);
}

std::int64_t SystemTime::FromTimePoint(std::chrono::system_clock::time_point time) {
    // duration_cast truncates toward zero, which is what "fractions dropped" means here.
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::int64_t SystemTime::GetPlayTimeDuration(std::int32_t allCountPlay) {
    constexpr std::int64_t kDay = 86400;
    // Each bound belongs to the next step: 49 gives 86400 and 50 gives 172800. Negative counts get
    // one day.
    if (allCountPlay < 50) {
        return kDay;
    }
    if (allCountPlay < 100) {
        return 2 * kDay;
    }
    if (allCountPlay < 150) {
        return 3 * kDay;
    }
    if (allCountPlay < 200) {
        return 4 * kDay;
    }
    if (allCountPlay < 300) {
        return 5 * kDay;
    }
    return 7 * kDay;
}

} // namespace zt::platform
