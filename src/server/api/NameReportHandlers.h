#pragma once

// POST /v1/reports/name: a player reports another's name as unfit for the boards. The report is
// kept for whoever looks after the boards; one reporter counts once for one account, however
// often they send.

#include "server/api/ApiContext.h"
#include "server/http/HttpExchange.h"

namespace zt::server {

HttpResponse PostNameReport(ApiContext& context, const HttpRequest& request);

} // namespace zt::server
