#pragma once

// The account routes: sign-in (a new account and its token), the player's name, and the
// transfer codes that move an account to another device.

#include "server/api/ApiContext.h"
#include "server/http/HttpExchange.h"

#include <cstdint>

namespace zt::server {

// A transfer code works once, for this long.
inline constexpr std::int64_t kTransferCodeSeconds = 600;

HttpResponse PostAccounts(ApiContext& context, const HttpRequest& request); // POST /v1/accounts
HttpResponse GetMe(ApiContext& context, const HttpRequest& request);        // GET /v1/me
HttpResponse PutMyName(ApiContext& context, const HttpRequest& request);    // PUT /v1/me/name
HttpResponse PostTransferCode(ApiContext& context,
                              const HttpRequest& request); // POST .../transfer-code
HttpResponse PostTransfer(ApiContext& context, const HttpRequest& request); // POST /v1/transfer

} // namespace zt::server
