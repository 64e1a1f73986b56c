#include "server/http/ErrorResponse.h"

#include <cstdio>

namespace zt::server {
namespace {

// The message is the server's own text, but a handler may put a name from a request into one.
void appendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

} // namespace

std::string_view ErrorName(int status) {
    switch (status) {
    case 400:
        return "bad_request";
    case 401:
        return "unauthorized";
    case 403:
        return "forbidden";
    case 404:
        return "not_found";
    case 405:
        return "method_not_allowed";
    case 408:
        return "timeout";
    case 409:
        return "conflict";
    case 413:
        return "too_large";
    case 429:
        return "rate_limited";
    case 431:
        return "header_too_large";
    case 500:
        return "server_error";
    case 503:
        return "unavailable";
    default:
        return "error";
    }
}

HttpResponse ErrorResponse(int status, std::string_view message) {
    HttpResponse response;
    response.status = status;
    response.body = "{\"error\": ";
    appendJsonString(response.body, ErrorName(status));
    response.body += ", \"message\": ";
    appendJsonString(response.body, message);
    response.body += "}";
    return response;
}

} // namespace zt::server
