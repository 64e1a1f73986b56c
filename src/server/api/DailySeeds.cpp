#include "server/api/DailySeeds.h"

#include "platform/Crypto.h"

#include <string>

namespace zt::server {

std::uint64_t DailySeed(std::string_view secret, std::int64_t day, std::int32_t playTypeMode) {
    const std::string message =
        "zentarow-daily/" + std::to_string(day) + "/" + std::to_string(playTypeMode);
    const std::string digest = platform::HmacSha256(secret, message);
    std::uint64_t seed = 0;
    for (std::size_t i = 0; i < 8 && i < digest.size(); ++i) {
        seed = (seed << 8) | static_cast<unsigned char>(digest[i]);
    }
    return seed & kDailySeedMask;
}

std::array<std::uint64_t, kDailyModes> DailySeeds(std::string_view secret, std::int64_t day) {
    std::array<std::uint64_t, kDailyModes> seeds{};
    for (std::int32_t mode = 0; mode < kDailyModes; ++mode) {
        seeds[static_cast<std::size_t>(mode)] = DailySeed(secret, day, mode);
    }
    return seeds;
}

bool IsDailySeed(std::string_view secret, std::int64_t day, std::int32_t playTypeMode,
                 std::uint64_t seed) {
    return playTypeMode >= 0 && playTypeMode < kDailyModes &&
           DailySeed(secret, day, playTypeMode) == seed;
}

} // namespace zt::server
