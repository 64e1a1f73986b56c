#pragma once

// The daily challenge's seeds: each UTC day one seed per way of playing, the same for every
// player, drawn from the server's secret so nobody can know a day's board before the server
// publishes it (the day before), and checked by the same function wherever a game claims to
// have played one. Plain functions of the secret, the day and the way of playing: nothing is
// stored, so every server and verifier sharing the secret agrees without asking each other.

#include <array>
#include <cstdint>
#include <string_view>

namespace zt::server {

inline constexpr std::int32_t kDailyModes = 3; // 0 moves-easy, 1 moves-hard, 2 time

// Seeds fit in 53 bits, so a JSON reader that keeps numbers as doubles still reads them exactly.
inline constexpr std::uint64_t kDailySeedMask = (std::uint64_t{1} << 53) - 1;

// The seed of one day (days since 1970-01-01) and way of playing: the first eight bytes of
// HMAC-SHA256 under the secret of "zentarow-daily/DAY/MODE", big-endian, within the mask.
std::uint64_t DailySeed(std::string_view secret, std::int64_t day, std::int32_t playTypeMode);

std::array<std::uint64_t, kDailyModes> DailySeeds(std::string_view secret, std::int64_t day);

// Whether the seed is the one the server issued for that day and way of playing.
bool IsDailySeed(std::string_view secret, std::int64_t day, std::int32_t playTypeMode,
                 std::uint64_t seed);

} // namespace zt::server
