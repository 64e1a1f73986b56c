#include "server/api/DayRange.h"

#include <charconv>
#include <cstdio>

namespace zt::server {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

Civil civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

const std::int64_t kLastDay = daysFromCivil(9999, 12, 31);

bool digitsOnly(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !text.empty();
}

std::optional<std::int64_t> number(std::string_view text) {
    std::int64_t value = 0;
    if (!digitsOnly(text) || text.size() > 9) {
        return std::nullopt;
    }
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::optional<std::int64_t> ParseDay(std::string_view text) {
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const auto year = number(text.substr(0, 4));
        const auto month = number(text.substr(5, 2));
        const auto day = number(text.substr(8, 2));
        if (!year || !month || !day || *year < 1970 || *month < 1 || *month > 12 || *day < 1) {
            return std::nullopt;
        }
        const std::int64_t days =
            daysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
        // 2026-02-30 would land in March: a date that does not exist is refused.
        const Civil back = civilFromDays(days);
        if (back.month != *month || back.day != *day) {
            return std::nullopt;
        }
        return days;
    }
    const auto days = number(text);
    if (!days || *days > kLastDay) {
        return std::nullopt;
    }
    return days;
}

std::string IsoDay(std::int64_t day) {
    const Civil date = civilFromDays(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(date.year),
                  date.month, date.day);
    return text;
}

std::string IsoTime(std::int64_t unixSeconds) {
    const std::int64_t day =
        unixSeconds >= 0 ? unixSeconds / kSecondsPerDay : (unixSeconds + 1) / kSecondsPerDay - 1;
    const std::int64_t second = unixSeconds - day * kSecondsPerDay;
    char text[16];
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return IsoDay(day) + text;
}

std::variant<DayRange, RangeError> ReadDayRange(std::string_view from, std::string_view to,
                                                std::int64_t now) {
    DayRange range;
    const std::int64_t today = now / kSecondsPerDay;
    if (to.empty()) {
        range.toDay = today;
    } else if (const auto day = ParseDay(to)) {
        range.toDay = *day;
    } else {
        return RangeError{"to is neither a date (2026-01-31) nor a day number"};
    }
    if (from.empty()) {
        range.fromDay =
            range.toDay >= kDefaultRangeDays - 1 ? range.toDay - kDefaultRangeDays + 1 : 0;
    } else if (const auto day = ParseDay(from)) {
        range.fromDay = *day;
    } else {
        return RangeError{"from is neither a date (2026-01-01) nor a day number"};
    }
    if (range.fromDay > range.toDay) {
        return RangeError{"from is after to"};
    }
    if (range.Days() > kMaxRangeDays) {
        return RangeError{"the range is longer than " + std::to_string(kMaxRangeDays) + " days"};
    }
    return range;
}

} // namespace zt::server
