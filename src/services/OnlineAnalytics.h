#pragma once

// The analytics service with a games server: each event goes to the local log as before
// (AnalyticsLog) and to the server's outbox, which sends them in batches.

#include "services/AnalyticsLog.h"

#include <string>

namespace zt {

class OnlineGamesService;

class OnlineAnalytics final : public IAnalyticsService {
public:
    OnlineAnalytics(OnlineGamesService& online, std::string folder);

    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;

private:
    OnlineGamesService& online_;
    AnalyticsLog log_;
};

} // namespace zt
