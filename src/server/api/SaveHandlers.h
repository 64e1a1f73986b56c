#pragma once

// The cloud save: the settings, best-scores and saved-game records of an account, merged from
// every device by the one rule both ends apply (persistence/CloudSave.h).

#include "server/api/ApiContext.h"
#include "server/http/HttpExchange.h"

namespace zt::server {

HttpResponse GetSave(ApiContext& context, const HttpRequest& request); // GET /v1/save
HttpResponse PutSave(ApiContext& context, const HttpRequest& request); // PUT /v1/save

} // namespace zt::server
