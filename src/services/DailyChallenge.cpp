#include "services/DailyChallenge.h"

#include "persistence/FileAESCrypter.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace zt {
namespace {

constexpr std::int64_t kDaySeconds = 86400;
// Seeds the server issues fit in 53 bits; anything larger is not one of its answers.
constexpr std::uint64_t kMaxSeed = (std::uint64_t{1} << 53) - 1;
// Day numbers from 1970 to 9999.
constexpr std::int64_t kMaxDay = 2932896;

bool readDay(const platform::Json& json, DailyDay& day) {
    if (!json.is_object() || !json.contains("day") || !json.contains("seeds") ||
        !platform::ReadValue(json["day"], day.day) || day.day < 0 || day.day > kMaxDay ||
        !json["seeds"].is_array() || json["seeds"].size() != day.seeds.size()) {
        return false;
    }
    for (std::size_t i = 0; i < day.seeds.size(); ++i) {
        if (!json["seeds"][i].is_number_unsigned() ||
            json["seeds"][i].get<std::uint64_t>() > kMaxSeed) {
            return false;
        }
        day.seeds[i] = json["seeds"][i].get<std::uint64_t>();
    }
    return true;
}

platform::Json dayJson(const DailyDay& day) {
    platform::Json json = platform::Json::object();
    json["day"] = day.day;
    json["seeds"] = day.seeds;
    return json;
}

void keepDay(DailyRecord& record, const DailyDay& day) {
    auto same = std::find_if(record.days.begin(), record.days.end(),
                             [&](const DailyDay& kept) { return kept.day == day.day; });
    if (same != record.days.end()) {
        *same = day;
    } else {
        record.days.push_back(day);
    }
    std::sort(record.days.begin(), record.days.end(),
              [](const DailyDay& a, const DailyDay& b) { return a.day < b.day; });
    if (record.days.size() > DailyRecord::kKeptDays) {
        record.days.erase(record.days.begin(),
                          record.days.end() - static_cast<std::ptrdiff_t>(DailyRecord::kKeptDays));
    }
}

} // namespace

std::int64_t DailyDayOf(std::int64_t unixSeconds) {
    return unixSeconds >= 0 ? unixSeconds / kDaySeconds
                            : -((-unixSeconds + kDaySeconds - 1) / kDaySeconds);
}

std::string DailyDate(std::int64_t day) {
    // Civil from days (Howard Hinnant's algorithm), for the proleptic Gregorian calendar.
    const std::int64_t z = day + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d));
    return text;
}

std::int32_t DailyPlayTypeMode(std::int64_t day) {
    return static_cast<std::int32_t>(((day % 3) + 3) % 3);
}

std::int64_t DailySecondsLeft(std::int64_t unixSeconds) {
    return (DailyDayOf(unixSeconds) + 1) * kDaySeconds - unixSeconds;
}

std::string DailyCountdownText(std::int64_t seconds) {
    const std::int64_t clamped = std::clamp<std::int64_t>(seconds, 0, kDaySeconds - 1);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(clamped / 3600),
                  static_cast<long long>(clamped / 60 % 60), static_cast<long long>(clamped % 60));
    return text;
}

std::optional<DailyGame> DailyGameAt(const DailyRecord& record, std::int64_t unixSeconds) {
    const std::int64_t today = DailyDayOf(unixSeconds);
    for (const DailyDay& day : record.days) {
        if (day.day == today) {
            const std::int32_t mode = DailyPlayTypeMode(today);
            return DailyGame{today, mode, day.seeds[static_cast<std::size_t>(mode)]};
        }
    }
    return std::nullopt;
}

bool IsDailyFinished(const DailyRecord& record, std::int64_t day) {
    return std::find(record.finishedDays.begin(), record.finishedDays.end(), day) !=
           record.finishedDays.end();
}

bool MarkDailyFinished(DailyRecord& record, std::int64_t day) {
    if (IsDailyFinished(record, day)) {
        return false;
    }
    record.finishedDays.push_back(day);
    std::sort(record.finishedDays.begin(), record.finishedDays.end());
    if (record.finishedDays.size() > DailyRecord::kKeptDays) {
        record.finishedDays.erase(record.finishedDays.begin());
    }
    return true;
}

bool TakeDailyAnswer(DailyRecord& record, const platform::Json& answer) {
    DailyDay today;
    DailyDay next;
    if (!answer.is_object() || !readDay(answer, today) || !answer.contains("next") ||
        !readDay(answer["next"], next)) {
        return false;
    }
    keepDay(record, today);
    keepDay(record, next);
    if (answer.contains("tried") && answer["tried"].is_array()) {
        for (const platform::Json& mode : answer["tried"]) {
            if (mode.is_number_integer() &&
                mode.get<std::int64_t>() == DailyPlayTypeMode(today.day)) {
                MarkDailyFinished(record, today.day);
            }
        }
    }
    return true;
}

std::string DailyRecordPath(const std::string& folder) {
    return folder + "/daily.dat";
}

DailyRecord LoadDailyRecord(const std::string& folder, const std::string& key) {
    std::string text;
    const std::string path = DailyRecordPath(folder);
    DailyRecord record;
    const FileAESCrypter::Status status = FileAESCrypter::DecryptFromFile(text, path, key);
    if (status != FileAESCrypter::Status::Exist) {
        if (status == FileAESCrypter::Status::Crash) {
            platform::Log("DailyChallenge: " + path + " cannot be read; starting it over");
        }
        return record;
    }
    const std::optional<platform::Json> json = platform::ParseJsonText(text);
    if (!json || !json->is_object() || !json->contains("days") || !(*json)["days"].is_array() ||
        !json->contains("finished") || !(*json)["finished"].is_array()) {
        platform::Log("DailyChallenge: " + path + " is not a daily record; starting it over");
        return record;
    }
    for (const platform::Json& entry : (*json)["days"]) {
        DailyDay day;
        if (readDay(entry, day)) {
            keepDay(record, day);
        }
    }
    for (const platform::Json& entry : (*json)["finished"]) {
        std::int64_t day = 0;
        if (platform::ReadValue(entry, day)) {
            MarkDailyFinished(record, day);
        }
    }
    return record;
}

bool SaveDailyRecord(const DailyRecord& record, const std::string& folder, const std::string& key) {
    platform::Json json = platform::Json::object();
    json["days"] = platform::Json::array();
    for (const DailyDay& day : record.days) {
        json["days"].push_back(dayJson(day));
    }
    json["finished"] = record.finishedDays;
    return FileAESCrypter::EncryptToFile(platform::ToJsonText(json), DailyRecordPath(folder), key);
}

} // namespace zt
