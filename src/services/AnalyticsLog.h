#pragma once

// The desktop's analytics service: every event is one line of JSON appended to
// "analytics.jsonl" in the data folder,
//
//     {"time":1767225600,"name":"Theme","parameters":{"Type":"White_1"}}
//
// with the time in seconds since 1970 UTC and the parameters in the order they were given.
// Before a line would take the file past kRotateBytes the file moves to "analytics.jsonl.1"
// (replacing an older one), so the log never holds more than about twice that.
//
// The log is appended to only while it is a regular file of the folder with no other name: a
// link, a FIFO, a device or a folder at its name is refused, never written through or waited
// on. A line that cannot be written is lost, with one log line for a run of failures; the game
// goes on as if it had been written.

#include "services/AnalyticsService.h"

#include <cstdint>
#include <string>

namespace zt {

class AnalyticsLog : public IAnalyticsService {
public:
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

    explicit AnalyticsLog(std::string folder);

    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    // The same, stamped with the given time (seconds since 1970 UTC). True when it was written.
    bool Append(std::int64_t time, std::string_view name,
                const std::vector<AnalyticsParameter>& parameters);

    const std::string& FilePath() const { return filePath_; }
    std::string RotatedPath() const { return filePath_ + ".1"; }

    // One event as the line the log holds (without the line break).
    static std::string EventLine(std::int64_t time, std::string_view name,
                                 const std::vector<AnalyticsParameter>& parameters);

private:
    void rotateBefore(std::uintmax_t lineBytes);

    std::string filePath_;
    bool failing_ = false;
};

} // namespace zt
