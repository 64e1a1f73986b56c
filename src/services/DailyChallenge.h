#pragma once

// The daily challenge on the device: the days' seeds fetched from the games server (GET
// /v1/daily: today's and tomorrow's, so a device that goes offline still has the day's game) and
// the days whose first try is finished, in a small record of its own ("daily.dat" in the data
// folder, encrypted like the other records). The first finished try of a day is the ranked one;
// the device plays later tries as practice.
//
// One way of playing per day, the same for every player, turning with the days (moves-easy,
// moves-hard, time): one entry on the menu, one game a day that everyone talks about, and one
// board that gathers every player of the day.

#include "platform/Json.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt {

struct DailyDay {
    std::int64_t day = 0;                 // days since 1970-01-01, UTC
    std::array<std::uint64_t, 3> seeds{}; // per way of playing (PlayTypeMode 0 to 2)

    bool operator==(const DailyDay&) const = default;
};

struct DailyRecord {
    std::vector<DailyDay> days;             // the fetched days, oldest first, at most kKeptDays
    std::vector<std::int64_t> finishedDays; // days whose first try has ended, at most kKeptDays

    static constexpr std::size_t kKeptDays = 4;
    bool operator==(const DailyRecord&) const = default;
};

// The day's game: its day, way of playing and seed.
struct DailyGame {
    std::int64_t day = 0;
    std::int32_t playTypeMode = 0;
    std::uint64_t seed = 0;

    bool operator==(const DailyGame&) const = default;
};

std::int64_t DailyDayOf(std::int64_t unixSeconds);
// "2027-01-04".
std::string DailyDate(std::int64_t day);
// The way of playing of a day's challenge.
std::int32_t DailyPlayTypeMode(std::int64_t day);
// Seconds from the time to the next day (UTC midnight).
std::int64_t DailySecondsLeft(std::int64_t unixSeconds);
// "05:12:33".
std::string DailyCountdownText(std::int64_t seconds);

// The game of the day the time falls on, when its seeds were fetched.
std::optional<DailyGame> DailyGameAt(const DailyRecord& record, std::int64_t unixSeconds);
bool IsDailyFinished(const DailyRecord& record, std::int64_t day);
// Marks the day's first try as finished (once); false when it already was.
bool MarkDailyFinished(DailyRecord& record, std::int64_t day);
// Takes the days of a GET /v1/daily answer (today and next), keeping the newest kKeptDays;
// the ways of playing the account already tried today ("tried") mark today finished when its
// way of playing is among them. False when the answer is not one.
bool TakeDailyAnswer(DailyRecord& record, const platform::Json& answer);

std::string DailyRecordPath(const std::string& folder);
// An empty record when there is none; a damaged one is logged and counts as empty.
DailyRecord LoadDailyRecord(const std::string& folder, const std::string& key);
bool SaveDailyRecord(const DailyRecord& record, const std::string& folder, const std::string& key);

} // namespace zt
