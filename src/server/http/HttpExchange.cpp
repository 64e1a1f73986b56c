#include "server/http/HttpExchange.h"

namespace zt::server {
namespace {

std::string firstValue(const std::vector<std::pair<std::string, std::string>>& pairs,
                       const std::string& name) {
    for (const auto& [key, value] : pairs) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

} // namespace

std::string HttpRequest::Header(const std::string& lowerCaseName) const {
    return firstValue(headers, lowerCaseName);
}

std::string HttpRequest::Query(const std::string& name) const {
    return firstValue(query, name);
}

} // namespace zt::server
