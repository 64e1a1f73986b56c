#pragma once

// The JSON error every answer of the server's own (and a handler's) takes:
//     {"error": "not_found", "message": "no such path"}
// with the error's name taken from the status as the API lists them.

#include "server/http/HttpExchange.h"

#include <string_view>

namespace zt::server {

// "bad_request" for 400, "not_found" for 404, ...; "error" for a status the API does not name.
std::string_view ErrorName(int status);

HttpResponse ErrorResponse(int status, std::string_view message);

} // namespace zt::server
