#pragma once

// POST /v1/analytics: a batch of the game's analytics events (AnalyticsBatch.h), with the
// account's token or without one (account 0). The store counts an event once per account and
// id, so a client sends a batch again freely; the answer counts the batch's events,
// {"accepted": N}.

#include "server/api/ApiContext.h"
#include "server/http/HttpExchange.h"
#include "server/http/Router.h"

namespace zt::server {

void AddAnalyticsRoutes(Router& router, ApiContext& context);

HttpResponse PostAnalytics(ApiContext& context, const HttpRequest& request);

} // namespace zt::server
