#pragma once

// The days a designers' request covers: ?from=DAY&to=DAY, both included, each an ISO date
// (2026-01-31) or a day number (days since 1970-01-01, UTC). Without them, the 30 days up to
// today.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zt::server {

inline constexpr std::int64_t kSecondsPerDay = 86400;
inline constexpr std::int64_t kDefaultRangeDays = 30;
// Ten years: enough for any question, few enough days for a chart of each.
inline constexpr std::int64_t kMaxRangeDays = 3660;

struct DayRange {
    std::int64_t fromDay = 0;
    std::int64_t toDay = 0; // included

    std::int64_t FromAt() const { return fromDay * kSecondsPerDay; }
    std::int64_t ToAt() const { return (toDay + 1) * kSecondsPerDay; } // excluded
    std::int64_t Days() const { return toDay - fromDay + 1; }
};

struct RangeError {
    std::string message;
};

// An ISO date from 1970-01-01 to 9999-12-31, or a day number in the same span.
std::optional<std::int64_t> ParseDay(std::string_view text);
std::string IsoDay(std::int64_t day);
// "2026-01-31 23:59:59": a UTC time as spreadsheets read it.
std::string IsoTime(std::int64_t unixSeconds);

// from and to as the query gave them (empty when absent); now in Unix seconds.
std::variant<DayRange, RangeError> ReadDayRange(std::string_view from, std::string_view to,
                                                std::int64_t now);

} // namespace zt::server
