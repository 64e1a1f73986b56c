#pragma once

// The player's achievements across devices: the union of every device's unlocks, each with the
// earliest date any device earned it.

#include "server/api/ApiContext.h"
#include "server/http/HttpExchange.h"

namespace zt::server {

inline constexpr std::int32_t kAchievementCount = 30;

HttpResponse PostAchievements(ApiContext& context, const HttpRequest& request);
HttpResponse GetAchievements(ApiContext& context, const HttpRequest& request);

} // namespace zt::server
