#include "server/store/PostgresUri.h"

#include <string_view>

namespace zt::server {

namespace {

constexpr std::string_view Schemes[] = {"postgresql://", "postgres://"};

// Where the authority (user:password@host:port) starts and ends; npos when not a URI.
struct Authority {
    std::size_t begin = std::string::npos;
    std::size_t end = std::string::npos;
};

Authority FindAuthority(const std::string& uri) {
    for (std::string_view scheme : Schemes) {
        if (uri.starts_with(scheme)) {
            std::size_t end = uri.find_first_of("/?", scheme.size());
            return {scheme.size(), end == std::string::npos ? uri.size() : end};
        }
    }
    return {};
}

// The span of the password inside the user part: after the first ':' before the last '@'.
struct Span {
    std::size_t begin = std::string::npos;
    std::size_t length = 0;
};

Span UserPassword(const std::string& uri) {
    Authority authority = FindAuthority(uri);
    if (authority.begin == std::string::npos) {
        return {};
    }
    std::string_view part(uri.data() + authority.begin, authority.end - authority.begin);
    std::size_t at = part.rfind('@');
    if (at == std::string_view::npos) {
        return {};
    }
    std::size_t colon = part.find(':');
    if (colon == std::string_view::npos || colon > at) {
        return {};
    }
    return {authority.begin + colon + 1, at - colon - 1};
}

// The span of the value of a password=... query parameter.
Span ParameterPassword(const std::string& uri) {
    std::size_t query = uri.find('?');
    if (query == std::string::npos) {
        return {};
    }
    for (std::size_t at = query; at != std::string::npos; at = uri.find('&', at + 1)) {
        constexpr std::string_view key = "password=";
        if (std::string_view(uri).substr(at + 1).starts_with(key)) {
            std::size_t begin = at + 1 + key.size();
            std::size_t end = uri.find('&', begin);
            return {begin, (end == std::string::npos ? uri.size() : end) - begin};
        }
    }
    return {};
}

} // namespace

bool IsPostgresUri(const std::string& location) {
    return FindAuthority(location).begin != std::string::npos;
}

std::string MaskedPostgresUri(const std::string& uri) {
    std::string masked = uri;
    // The parameter comes after the user part: replacing it first keeps the user part's span.
    for (Span span : {ParameterPassword(uri), UserPassword(uri)}) {
        if (span.begin != std::string::npos) {
            masked.replace(span.begin, span.length, "***");
        }
    }
    return masked;
}

std::string WithConnectTimeout(const std::string& uri, int seconds) {
    if (uri.find("connect_timeout=") != std::string::npos) {
        return uri;
    }
    char separator = uri.find('?') == std::string::npos ? '?' : '&';
    return uri + separator + "connect_timeout=" + std::to_string(seconds);
}

std::string PostgresUriPassword(const std::string& uri) {
    for (Span span : {UserPassword(uri), ParameterPassword(uri)}) {
        if (span.begin != std::string::npos && span.length > 0) {
            return uri.substr(span.begin, span.length);
        }
    }
    return {};
}

} // namespace zt::server
