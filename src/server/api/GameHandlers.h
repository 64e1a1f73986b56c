#pragma once

// POST /v1/games and GET /v1/games: a finished game with its replay goes into the verifiers'
// queue at once, and the player reads what became of each of theirs.

#include "server/api/ApiAnswers.h"
#include "server/http/HttpExchange.h"

#include <cstddef>
#include <string_view>

namespace zt::server {

inline constexpr BodyLimits kGameBodyLimits{512 * 1024, {32, 256}};
// The compressed replay, before base64: a game of an hour is well under it.
inline constexpr std::size_t kMaxCompressedReplayBytes = 256 * 1024;

HttpResponse PostGame(ApiContext& context, const HttpRequest& request);
HttpResponse GetGames(ApiContext& context, const HttpRequest& request);

// The name a status has in the API.
std::string_view GameStatusName(GameStatus status);

} // namespace zt::server
