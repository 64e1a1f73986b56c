#include "server/store/PeriodDays.h"

namespace zt::server {

namespace {

// Division and remainder rounding toward minus infinity, so that 1969's last second is on
// day -1 and its week starts on a Monday too.
std::int64_t FloorDivide(std::int64_t value, std::int64_t by) {
    std::int64_t quotient = value / by;
    return (value % by != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

std::int64_t DayNumber(std::int64_t unixSeconds) {
    return FloorDivide(unixSeconds, SecondsPerDay);
}

std::int64_t WeekStartDay(std::int64_t dayNumber) {
    // Day 0 was a Thursday, three days after the Monday of its week.
    std::int64_t daysSinceMonday = dayNumber + 3 - FloorDivide(dayNumber + 3, 7) * 7;
    return dayNumber - daysSinceMonday;
}

std::int64_t DayStartSeconds(std::int64_t dayNumber) {
    return dayNumber * SecondsPerDay;
}

std::int64_t PeriodStartDay(BoardPeriod period, std::int64_t unixSeconds) {
    switch (period) {
    case BoardPeriod::Week:
        return WeekStartDay(DayNumber(unixSeconds));
    case BoardPeriod::Today:
    case BoardPeriod::Daily: // a daily report names its day; a time falls on its own
        return DayNumber(unixSeconds);
    case BoardPeriod::AllTime:
        break;
    }
    return 0;
}

std::vector<BoardPeriod> RankedPeriods(const ScoreReport& report) {
    std::vector<BoardPeriod> periods = {BoardPeriod::AllTime, BoardPeriod::Week,
                                        BoardPeriod::Today};
    if (report.dailyDay) {
        periods.push_back(BoardPeriod::Daily);
    }
    return periods;
}

std::int64_t ReportPeriodStartDay(BoardPeriod period, const ScoreReport& report) {
    if (period == BoardPeriod::Daily && report.dailyDay) {
        return *report.dailyDay;
    }
    return PeriodStartDay(period, report.at);
}

} // namespace zt::server
