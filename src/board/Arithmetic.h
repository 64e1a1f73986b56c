#pragma once

// Scores multiply (combos, cubes carrying whole path totals, goals times the round of levels), so
// a long game can outgrow 32 bits. The rules compute wide and store the nearest 32-bit value
// instead of wrapping into a negative score.

#include <cmath>
#include <cstdint>
#include <limits>

namespace zt {

constexpr std::int32_t SaturateToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// Drops the fraction like a plain cast, but keeps values the type cannot hold at its limits.
inline std::int32_t TruncateToInt32(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace zt
