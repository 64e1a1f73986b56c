#pragma once

// Which handler answers a request: routes of a method and a pattern of literal and `{name}`
// segments ("/v1/boards/{mode}/{value}"), each with the most body bytes it reads, and a
// fallback for every path no route knows (the browser edition's files). A path a route knows
// under another method is told apart from an unknown one, so the server answers 405, not 404.
// The routes are set up before the server starts and not changed while it runs: a match
// points at the router's own handler.

#include "server/http/HttpExchange.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::server {

// The values of a route's `{name}` segments, in the order of the pattern.
struct PathParameters {
    std::vector<std::pair<std::string, std::string>> values;

    // The value of that name, or empty.
    std::string Get(std::string_view name) const;
};

using RouteHandler = std::function<HttpResponse(const HttpRequest&, const PathParameters&)>;

enum class RouteOutcome {
    Found,            // handler, maxBodyBytes and parameters are set
    NotFound,         // no route has this path and there is no fallback: 404
    MethodNotAllowed, // a route has this path, under other methods (allowed): 405
};

struct RouteMatch {
    RouteOutcome outcome = RouteOutcome::NotFound;
    const RouteHandler* handler = nullptr;
    // 0: the server's default body limit.
    std::size_t maxBodyBytes = 0;
    PathParameters parameters;
    std::vector<std::string> allowed; // the methods of the path, for a 405's Allow header
};

class Router {
public:
    // A route for one method ("GET", "POST", ...). maxBodyBytes is the most body this route
    // reads, 0 for the server's default; the server caps it at its largest allowed body. A GET
    // route answers HEAD too (the server sends the head of the GET's answer). Of two routes that
    // match a path, the one added first wins.
    void Add(std::string method, std::string pattern, std::size_t maxBodyBytes,
             RouteHandler handler);
    // The handler of every path no route knows, whatever its method; its body limit is the
    // server's default. Without one such paths are 404.
    void SetFallback(RouteHandler handler);

    // `path` is the request's decoded path, without the query.
    RouteMatch Find(std::string_view method, std::string_view path) const;

private:
    struct Route {
        std::string method;
        std::vector<std::string> segments; // "{name}" for a parameter
        std::size_t maxBodyBytes = 0;
        RouteHandler handler;
    };

    std::vector<Route> routes_;
    RouteHandler fallback_;
};

} // namespace zt::server
