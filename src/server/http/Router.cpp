#include "server/http/Router.h"

#include <algorithm>

namespace zt::server {
namespace {

// "/a/{b}/" -> "", "a", "{b}", "": the empty segments keep "/x" and "/x/" apart.
std::vector<std::string_view> splitSegments(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) {
            segments.push_back(path.substr(start));
            return segments;
        }
        segments.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
}

bool isParameter(std::string_view segment) {
    return segment.size() >= 2 && segment.front() == '{' && segment.back() == '}';
}

// Whether the pattern's segments match the path's, with the parameters' values if so.
bool matchSegments(const std::vector<std::string>& pattern,
                   const std::vector<std::string_view>& path, PathParameters& parameters) {
    if (pattern.size() != path.size()) {
        return false;
    }
    PathParameters found;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (isParameter(pattern[i])) {
            if (path[i].empty()) {
                return false;
            }
            found.values.emplace_back(pattern[i].substr(1, pattern[i].size() - 2),
                                      std::string(path[i]));
        } else if (pattern[i] != path[i]) {
            return false;
        }
    }
    parameters = std::move(found);
    return true;
}

bool methodMatches(std::string_view routeMethod, std::string_view method) {
    return routeMethod == method || (method == "HEAD" && routeMethod == "GET");
}

} // namespace

std::string PathParameters::Get(std::string_view name) const {
    for (const auto& [key, value] : values) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

void Router::Add(std::string method, std::string pattern, std::size_t maxBodyBytes,
                 RouteHandler handler) {
    Route route;
    route.method = std::move(method);
    for (std::string_view segment : splitSegments(pattern)) {
        route.segments.emplace_back(segment);
    }
    route.maxBodyBytes = maxBodyBytes;
    route.handler = std::move(handler);
    routes_.push_back(std::move(route));
}

void Router::SetFallback(RouteHandler handler) {
    fallback_ = std::move(handler);
}

RouteMatch Router::Find(std::string_view method, std::string_view path) const {
    RouteMatch match;
    const std::vector<std::string_view> segments = splitSegments(path);
    // An exact method first, so a HEAD route (if one is added) wins over its GET.
    for (bool exactOnly : {true, false}) {
        for (const Route& route : routes_) {
            const bool methodOk =
                exactOnly ? route.method == method : methodMatches(route.method, method);
            if (methodOk && matchSegments(route.segments, segments, match.parameters)) {
                match.outcome = RouteOutcome::Found;
                match.handler = &route.handler;
                match.maxBodyBytes = route.maxBodyBytes;
                return match;
            }
        }
    }
    PathParameters unused;
    for (const Route& route : routes_) {
        if (matchSegments(route.segments, segments, unused) &&
            std::find(match.allowed.begin(), match.allowed.end(), route.method) ==
                match.allowed.end()) {
            match.allowed.push_back(route.method);
            if (route.method == "GET" && std::find(match.allowed.begin(), match.allowed.end(),
                                                   "HEAD") == match.allowed.end()) {
                match.allowed.emplace_back("HEAD");
            }
        }
    }
    if (!match.allowed.empty()) {
        match.outcome = RouteOutcome::MethodNotAllowed;
        return match;
    }
    if (fallback_) {
        match.outcome = RouteOutcome::Found;
        match.handler = &fallback_;
    }
    return match;
}

} // namespace zt::server
