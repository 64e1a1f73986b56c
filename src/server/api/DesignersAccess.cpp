#include "server/api/DesignersAccess.h"

#include "platform/Crypto.h"
#include "server/api/ApiAnswers.h"

#include <charconv>
#include <string>

namespace zt::server {
namespace {

constexpr std::string_view kScheme = "Bearer ";

bool ipv4Loopback(std::string_view address) {
    // Four decimal parts of 0 to 255, the first 127.
    int parts = 0;
    while (true) {
        const std::size_t dot = address.find('.');
        const std::string_view part = address.substr(0, dot);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || error != std::errc{} ||
            end != part.data() + part.size() || value > 255 || (parts == 0 && value != 127)) {
            return false;
        }
        ++parts;
        if (dot == std::string_view::npos) {
            return parts == 4;
        }
        address.remove_prefix(dot + 1);
    }
}

} // namespace

bool IsLoopbackAddress(std::string_view address) {
    if (address == "::1" || address == "0:0:0:0:0:0:0:1") {
        return true;
    }
    for (const std::string_view mapped : {"::ffff:", "::FFFF:"}) {
        if (address.starts_with(mapped)) {
            return ipv4Loopback(address.substr(mapped.size()));
        }
    }
    return ipv4Loopback(address);
}

bool SameSecret(std::string_view a, std::string_view b) {
    // Digests of equal length, compared byte by byte without stopping at the first difference.
    const std::string left = platform::Sha256(a);
    const std::string right = platform::Sha256(b);
    unsigned char difference = 0;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        difference |= static_cast<unsigned char>(left[i] ^ right[i]);
    }
    return difference == 0 && left.size() == right.size() && !left.empty();
}

std::optional<HttpResponse> RefuseDesigners(std::string_view designersKey,
                                            const HttpRequest& request,
                                            DesignersResource resource) {
    if (designersKey.empty()) {
        if (IsLoopbackAddress(request.remoteAddress)) {
            return std::nullopt;
        }
        return ErrorAnswer(403, "the designers' page is served to this machine only; set "
                                "ZENTAROW_DESIGNERS_KEY on the server to open it to others");
    }
    if (resource == DesignersResource::Page) {
        return std::nullopt;
    }
    const std::string header = request.Header("authorization");
    const bool bearer = header.size() > kScheme.size() && header.starts_with(kScheme);
    const std::string_view given =
        bearer ? std::string_view(header).substr(kScheme.size()) : std::string_view();
    if (!bearer || !SameSecret(given, designersKey)) {
        return ErrorAnswer(401, "give the designers' key as Authorization: Bearer KEY");
    }
    return std::nullopt;
}

} // namespace zt::server
