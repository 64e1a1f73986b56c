/*
 * Turns JSON text into values and back, and copies single values into typed fields. Parsing and
 * readers report failure through their return value, and a reader that refuses a value leaves out
 * untouched. Both integer widths go through readInteger, which checks the range before narrowing.
 */
#include "platform/Json.h"

#include <cmath>
#include <limits>

namespace zt::platform {
namespace {

// Integers only: a stored fraction or a text in an integer field is a damaged record.
template <class Int> bool readInteger(const Json& value, Int& out) {
    // Unsigned comes first because is_number_integer is also true for unsigned values; read as
    // int64, a number above its maximum would turn negative. For a 32-bit field 2147483647 passes
    // and 2147483648 is refused.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            return false;
        }
        out = static_cast<Int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max()) {
            return false;
        }
        out = static_cast<Int>(number);
        return true;
    }
    return false;
}

} // namespace

std::string ToJsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJsonText(std::string_view text) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

bool ReadValue(const Json& value, std::int32_t& out) {
    return readInteger(value, out);
}

bool ReadValue(const Json& value, std::int64_t& out) {
    return readInteger(value, out);
}

bool ReadValue(const Json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    // Whole numbers are accepted too. 1e39 is finite as a double but beyond a float's range, so it
    // is refused before the cast.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadValue(const Json& value, bool& out) {
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

} // namespace zt::platform
