#pragma once

// The days the boards' periods start on, in UTC: a day number counts the days since
// 1970-01-01, a week starts on its Monday. The store keys a board's period by its first day and
// the API answers that day's first second, so both reckon them here.

#include "server/store/Store.h"

#include <cstdint>
#include <vector>

namespace zt::server {

inline constexpr std::int64_t SecondsPerDay = 86400;

// The day a time falls on; a time before 1970 falls on a negative day.
std::int64_t DayNumber(std::int64_t unixSeconds);
// The Monday of the week a day falls in.
std::int64_t WeekStartDay(std::int64_t dayNumber);
// The first second of a day.
std::int64_t DayStartSeconds(std::int64_t dayNumber);
// The key of the period a time falls in: 0 for all time, else the period's first day.
std::int64_t PeriodStartDay(BoardPeriod period, std::int64_t unixSeconds);

// The periods a ranked report counts on (the daily board only for a daily challenge's), and the
// key of each: its time's period, or the day of the daily seed it played.
std::vector<BoardPeriod> RankedPeriods(const ScoreReport& report);
std::int64_t ReportPeriodStartDay(BoardPeriod period, const ScoreReport& report);

} // namespace zt::server
