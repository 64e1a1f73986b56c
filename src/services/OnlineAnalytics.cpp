#include "services/OnlineAnalytics.h"

#include "services/OnlineGamesService.h"

#include <utility>

namespace zt {

OnlineAnalytics::OnlineAnalytics(OnlineGamesService& online, std::string folder)
    : online_(online), log_(std::move(folder)) {}

void OnlineAnalytics::LogEvent(std::string_view name,
                               const std::vector<AnalyticsParameter>& parameters) {
    log_.LogEvent(name, parameters);
    online_.QueueEvent(name, parameters);
}

} // namespace zt
