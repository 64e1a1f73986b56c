#pragma once

// The records index their arrays by numbers that come from callers (a way of playing, an
// achievement). An index outside the array is a caller's mistake: it is logged and the
// operation does nothing, instead of reading or writing beside the record.

#include "platform/Log.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

template <class T, std::size_t N>
bool IsRecordIndex(const std::array<T, N>&, std::int32_t index, std::string_view operation) {
    if (index >= 0 && static_cast<std::size_t>(index) < N) {
        return true;
    }
    platform::Log(std::string(operation) + " index out of range: " + std::to_string(index));
    return false;
}

} // namespace zt
