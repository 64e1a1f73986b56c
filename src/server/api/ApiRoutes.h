#pragma once

// The /v1 routes of the games server (docs/SERVER_API.md), each with its body limit, bound to
// one context that outlives the router.

#include "server/api/ApiContext.h"
#include "server/http/Router.h"

namespace zt::server {

void AddApiRoutes(Router& router, ApiContext& context);

// GET /v1/health: whether a database connection answers, and which kind it is.
HttpResponse GetHealth(ApiContext& context, const HttpRequest& request);

} // namespace zt::server
