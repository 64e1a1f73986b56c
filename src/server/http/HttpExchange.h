#pragma once

// The seam between the server's HTTP layer and its handlers: a request as plain data in, an
// answer as plain data out. The HTTP layer reads, bounds and parses the request (so a handler
// sees a body already within its limit and never a socket), runs the handler on a worker
// thread, and writes the answer; handlers never block the network threads.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zt::server {

struct HttpRequest {
    std::string method; // "GET", "POST", "PUT", ...
    std::string path;   // decoded, without the query: "/v1/boards/0/score"
    std::vector<std::pair<std::string, std::string>> query;   // decoded, in order
    std::vector<std::pair<std::string, std::string>> headers; // names in lower case
    std::string body;
    std::string remoteAddress;
    // The worker the handler runs on, 0 to workers - 1: its own database connection.
    std::int32_t worker = 0;

    // The first header or query value of that name, or empty.
    std::string Header(const std::string& lowerCaseName) const;
    std::string Query(const std::string& name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

} // namespace zt::server
