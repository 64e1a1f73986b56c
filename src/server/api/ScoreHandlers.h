#pragma once

// The boards: finished games reported in batches (each counted once, however often it is
// sent) and the six boards' pages for today, this week and all time.

#include "platform/Json.h"
#include "server/api/ApiContext.h"
#include "server/http/HttpExchange.h"

#include <cstdint>
#include <string_view>

namespace zt::server {

inline constexpr std::int64_t kMaxScore = std::int64_t{1} << 40;
inline constexpr std::int64_t kMaxLevel = 100000;

// A finished game's id, mode, score, level and time as a report names them; empty text when
// they are read, else the message for the client.
std::string ReadScoreReport(const platform::Json& entry, std::int64_t now, ScoreReport& report);

HttpResponse PostScores(ApiContext& context, const HttpRequest& request); // POST /v1/scores
// GET /v1/boards/{mode}/{value}: mode 0 to 2, value "score" or "level".
HttpResponse GetBoard(ApiContext& context, const HttpRequest& request, std::string_view mode,
                      std::string_view value);

} // namespace zt::server
