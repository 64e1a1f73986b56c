#pragma once

// Where the game's analytics events go: named events with a short, ordered list of parameters,
// each an integer or a text. Whoever balances the game reads them afterwards.
//
// The game talks to IAnalyticsService only (through AnalyticsManager). The desktop edition
// appends each event as one JSON line to "analytics.jsonl" in the data folder (AnalyticsLog);
// tests put a recording double in place with SetAnalyticsService.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zt {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int32_t, std::string> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // Hands one event over. What becomes of it is the service's affair: the game neither waits
    // for nor looks at a result.
    virtual void LogEvent(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

// The service in use: the one set last, else the event log of the current data folder.
IAnalyticsService& AnalyticsService();
// Not owned; nullptr goes back to the event log.
void SetAnalyticsService(IAnalyticsService* service);

} // namespace zt
