#pragma once

// The play log's form posts, where the game's play-log builds send them: POST
// /apps/zentarow3/<script> for each of the four records (PlayLogRecords.h), a form body of at
// most 8 KiB, answered 200 "OK" as text once the row is stored. A form that is not exactly its
// record is refused (400) and nothing is stored; the uploader ignores every answer, so the
// refusal is for whoever else posts there.

#include "server/api/ApiContext.h"
#include "server/api/PlayLogRecords.h"
#include "server/http/HttpExchange.h"
#include "server/http/Router.h"

#include <cstddef>

namespace zt::server {

inline constexpr std::size_t kPlayLogFormBytes = 8 * 1024;
inline constexpr const char* kPlayLogFolder = "/apps/zentarow3/";

void AddPlayLogRoutes(Router& router, ApiContext& context);

// The handler of one record's script.
HttpResponse PostPlayLogForm(ApiContext& context, const PlayLogRecord& record,
                             const HttpRequest& request);

} // namespace zt::server
