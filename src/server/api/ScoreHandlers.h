#pragma once

// The boards: finished games reported in batches (each counted once, however often it is
// sent) and the six boards' pages for today, this week and all time.

#include "server/api/ApiContext.h"
#include "server/http/HttpExchange.h"

#include <cstdint>
#include <string_view>

namespace zt::server {

inline constexpr std::int64_t kMaxScore = std::int64_t{1} << 40;
inline constexpr std::int64_t kMaxLevel = 100000;

HttpResponse PostScores(ApiContext& context, const HttpRequest& request); // POST /v1/scores
// GET /v1/boards/{mode}/{value}: mode 0 to 2, value "score" or "level".
HttpResponse GetBoard(ApiContext& context, const HttpRequest& request, std::string_view mode,
                      std::string_view value);

} // namespace zt::server
