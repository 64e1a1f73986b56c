#pragma once

// The designers' page and its data (DesignersAccess.h says who may have them):
//   GET /designers/                        the page (DesignersPage.h)
//   GET /v1/designers/report?from&to       the figures of its charts (DesignersReport.h)
//   GET /v1/designers/playlog.csv?table=play|detail|level|moves&from&to
//                                          one table as CSV (PlayLogCsv.h)

#include "server/api/ApiContext.h"
#include "server/http/HttpExchange.h"
#include "server/http/Router.h"

namespace zt::server {

void AddDesignersRoutes(Router& router, ApiContext& context);

HttpResponse GetDesignersPage(ApiContext& context, const HttpRequest& request);
HttpResponse GetDesignersReport(ApiContext& context, const HttpRequest& request);
HttpResponse GetPlayLogCsv(ApiContext& context, const HttpRequest& request);

} // namespace zt::server
