#include "services/AnalyticsLog.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace zt {
namespace {

IAnalyticsService* chosen = nullptr;

} // namespace

AnalyticsLog::AnalyticsLog(std::string folder)
    : filePath_(std::move(folder) + "/analytics.jsonl") {}

std::string AnalyticsLog::EventLine(std::int64_t time, std::string_view name,
                                    const std::vector<AnalyticsParameter>& parameters) {
    platform::Json values = platform::Json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // The variant holds an integer or a text, and the generic lambda assigns whichever it is,
        // so a number is not turned into text on the way.
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    }
    platform::Json event = platform::Json::object();
    event["time"] = time;
    event["name"] = std::string(name);
    event["parameters"] = std::move(values);
    return platform::ToJsonText(event);
}

void AnalyticsLog::rotateBefore(std::uintmax_t lineBytes) {
    // Only a regular file moves: a link, a FIFO or a folder stays, and the append refuses it.
    const std::optional<std::uintmax_t> size = platform::RegularFileSize(filePath_);
    if (!size || *size == 0 || *size + lineBytes <= kRotateBytes) {
        return;
    }
    // A failed move leaves the log growing, which loses nothing.
    std::error_code error;
    std::filesystem::rename(filePath_, RotatedPath(), error);
}

bool AnalyticsLog::Append(std::int64_t time, std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) {
    const std::string line = EventLine(time, name, parameters) + "\n";
    rotateBefore(line.size());
    const std::string problem = platform::AppendToFile(filePath_, line);
    const bool written = problem.empty();
    if (!written && !failing_) {
        platform::Log("AnalyticsLog: " + filePath_ + " " + problem +
                      "; events are lost until it can be written");
    }
    failing_ = !written;
    return written;
}

void AnalyticsLog::LogEvent(std::string_view name,
                            const std::vector<AnalyticsParameter>& parameters) {
    Append(platform::SystemTime::Now(), name, parameters);
}

IAnalyticsService& AnalyticsService() {
    if (chosen != nullptr) {
        return *chosen;
    }
    // Built anew when the data folder changes (a simulation or a test points it elsewhere).
    static std::unique_ptr<AnalyticsLog> desktop;
    static std::string folder;
    if (!desktop || folder != platform::DataFolder()) {
        folder = platform::DataFolder();
        // This destroys the previous log, so a reference from an earlier call must not be kept
        // across a change of data folder.
        desktop = std::make_unique<AnalyticsLog>(folder);
    }
    return *desktop;
}

void SetAnalyticsService(IAnalyticsService* service) {
    chosen = service;
}

} // namespace zt
