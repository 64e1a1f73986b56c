#include "server/api/FormDecoding.h"

#include <algorithm>
#include <optional>

namespace zt::server {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else {
            const int high = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return out;
}

} // namespace

std::variant<FormPairs, FormError> DecodeForm(std::string_view body, std::size_t maxPairs) {
    FormPairs pairs;
    if (body.empty()) {
        return pairs;
    }
    std::size_t start = 0;
    while (start <= body.size()) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        if (pairs.size() == maxPairs) {
            return FormError{"the form has more than " + std::to_string(maxPairs) + " fields"};
        }
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            return FormError{"a form field has no \"=\""};
        }
        auto name = unescape(pair.substr(0, equals));
        auto value = unescape(pair.substr(equals + 1));
        if (!name || !value) {
            return FormError{"a form field has a broken %-escape"};
        }
        if (name->empty()) {
            return FormError{"a form field has no name"};
        }
        const bool repeated = std::any_of(pairs.begin(), pairs.end(),
                                          [&](const auto& seen) { return seen.first == *name; });
        if (repeated) {
            return FormError{"the form field \"" + *name + "\" is given twice"};
        }
        pairs.emplace_back(std::move(*name), std::move(*value));
    }
    return pairs;
}

} // namespace zt::server
