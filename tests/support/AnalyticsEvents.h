#pragma once

// Reads the analytics log back as a test compares it: one text per line, the event's name and
// its parameters as JSON text (so their order counts), without the time. A line that is no
// event with a whole-second time reads as "unreadable: " and the line.

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Json.h"

#include <sstream>
#include <string>
#include <vector>

namespace zt::test {

inline std::vector<std::string> AnalyticsEventsIn(const std::string& path) {
    std::vector<std::string> events;
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes) {
        return events;
    }
    std::istringstream lines(*bytes);
    for (std::string line; std::getline(lines, line);) {
        const std::optional<platform::Json> event = platform::ParseJsonText(line);
        if (!event || !event->is_object() || !event->contains("time") ||
            !(*event)["time"].is_number_integer() || !(*event)["name"].is_string()) {
            events.push_back("unreadable: " + line);
            continue;
        }
        events.push_back((*event)["name"].get<std::string>() + " " +
                         platform::ToJsonText((*event)["parameters"]));
    }
    return events;
}

// The events logged in the current data folder.
inline std::vector<std::string> AnalyticsEvents() {
    return AnalyticsEventsIn(platform::DataFolder() + "/analytics.jsonl");
}

// The logged events whose name starts with the prefix.
inline std::vector<std::string> AnalyticsEventsNamed(const std::string& prefix) {
    std::vector<std::string> found;
    for (std::string& event : AnalyticsEvents()) {
        if (event.rfind(prefix, 0) == 0) {
            found.push_back(std::move(event));
        }
    }
    return found;
}

} // namespace zt::test
