#pragma once

// A request's target ("/v1/boards/0/score?period=week&top=10") as the handlers see it: the
// path percent-decoded, the query split into decoded pairs ('+' a space there).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::server {

struct RequestTarget {
    std::string path;
    std::vector<std::pair<std::string, std::string>> query;
};

// Nothing for a target that is not a path ("*", "http://host/...") or has a broken escape
// ("%zz", a lone "%").
std::optional<RequestTarget> ParseRequestTarget(std::string_view target);

// The target's path as it came, without the query: what a log line may show.
std::string_view TargetPath(std::string_view target);

} // namespace zt::server
