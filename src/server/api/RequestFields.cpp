#include "server/api/RequestFields.h"

#include <charconv>

namespace zt::server {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::string wholeNumber(std::string_view key, std::int64_t minimum, std::int64_t maximum) {
    return std::string(key) + " must be a whole number from " + std::to_string(minimum) + " to " +
           std::to_string(maximum);
}

} // namespace

std::string ReadInteger(const platform::Json& object, std::string_view key, std::int64_t minimum,
                        std::int64_t maximum, std::int64_t& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::string(key) + " is missing";
    }
    std::int64_t value = 0;
    if (!platform::ReadValue(*found, value) || value < minimum || value > maximum) {
        return wholeNumber(key, minimum, maximum);
    }
    out = value;
    return {};
}

std::string ReadText(const platform::Json& object, std::string_view key, std::size_t maxBytes,
                     std::string& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::string(key) + " is missing";
    }
    if (!found->is_string()) {
        return std::string(key) + " must be a text";
    }
    const auto& text = found->get_ref<const std::string&>();
    if (text.size() > maxBytes) {
        return std::string(key) + " is longer than " + std::to_string(maxBytes) + " bytes";
    }
    out = text;
    return {};
}

std::string ReadTime(const platform::Json& object, std::string_view key, std::int64_t now,
                     std::int64_t pastSeconds, std::int64_t& out) {
    std::int64_t value = 0;
    std::string error = ReadInteger(object, key, INT64_MIN, INT64_MAX, value);
    if (!error.empty()) {
        return error;
    }
    if (value > now + kSecondsPerDay || value < now - pastSeconds || value < 0) {
        return std::string(key) + " is not a time this game was played";
    }
    out = value;
    return {};
}

std::string CheckArray(const platform::Json& object, std::string_view key, std::size_t minimum,
                       std::size_t maximum) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::string(key) + " is missing";
    }
    if (!found->is_array() || found->size() < minimum || found->size() > maximum) {
        return std::string(key) + " must be a list of " + std::to_string(minimum) + " to " +
               std::to_string(maximum) + " entries";
    }
    return {};
}

std::string ReadQueryInteger(std::string_view text, std::string_view name, std::int64_t minimum,
                             std::int64_t maximum, std::int64_t fallback, std::int64_t& out) {
    if (text.empty()) {
        out = fallback;
        return {};
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < minimum ||
        value > maximum) {
        return wholeNumber(name, minimum, maximum);
    }
    out = value;
    return {};
}

} // namespace zt::server
