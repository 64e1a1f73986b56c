#pragma once

// The daily challenge's route: today's seeds and tomorrow's, so that a device fetches ahead and
// still plays the day's game offline, and the time left until the next day (UTC).

#include "platform/Json.h"
#include "server/api/ApiContext.h"
#include "server/http/HttpExchange.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zt::server {

HttpResponse GetDaily(ApiContext& context, const HttpRequest& request); // GET /v1/daily

} // namespace zt::server
