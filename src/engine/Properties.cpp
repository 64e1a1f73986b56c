/*
 * Turns JSON values into engine types without throwing away the caller's defaults. A reader looks
 * up its key, checks the form and assigns out as the last step, so a failure at an earlier step
 * leaves the default in place. Absence is silent, while a wrong form goes through complain. The
 * parsers below the readers do not log, which lets them serve values that have no key.
 */
#include "engine/Properties.h"

#include "platform/Log.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace zt::engine {
namespace {

using Json = nlohmann::ordered_json;

// The value under key, or nullptr when absent.
const Json* find(const Json& properties, std::string_view key) {
    // Properties that are not an object count as having no keys, so the readers then keep their
    // defaults without logging.
    if (!properties.is_object()) {
        return nullptr;
    }
    // The pointer refers into properties and is good only while that stays unchanged. A key
    // holding JSON null is present, so it is reported as a wrong form.
    const auto it = properties.find(key);
    return it == properties.end() ? nullptr : &*it;
}

// Returns false so that a reader can log and fail in one return statement.
bool complain(std::string_view who, std::string_view key, std::string_view expected,
              const Json& value) {
    platform::Log(std::string(who) + ": property '" + std::string(key) + "' should be " +
                  std::string(expected) + ", not " + value.dump());
    return false;
}

// out needs room for maximum floats. Slots beyond the array's length keep what the caller put
// there, which is how a missing z becomes 0 and a missing alpha 1.
bool parseFloats(const Json& value, float* out, std::size_t minimum, std::size_t maximum) {
    if (!value.is_array() || value.size() < minimum || value.size() > maximum) {
        return false;
    }
    // All items are checked before the first is written, so [1, "x"] leaves out as it was.
    for (const Json& item : value) {
        if (!item.is_number()) {
            return false;
        }
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        out[i] = value[i].get<float>();
    }
    return true;
}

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

bool parseHexColor(std::string_view text, Color& out) {
    // The length test comes first: it makes text[0] readable and guarantees that the digits after
    // # form whole pairs.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // i steps over digit pairs and c over channels. "#FF8000" gives 255, 128 and 0, so 1.0, about
    // 0.502 and 0.0, and alpha keeps its 1.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace

bool ParseVec3(const Json& value, Vec3& out) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (!parseFloats(value, v, 2, 3)) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool ParseColor(const Json& value, Color& out) {
    // The JSON type picks the form: a string is read only as hex, and anything else must be an
    // array of 3 or 4 numbers.
    if (value.is_string()) {
        return parseHexColor(value.get_ref<const std::string&>(), out);
    }
    float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!parseFloats(value, v, 3, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadFloat(const Json& properties, std::string_view key, float& out, std::string_view who) {
    const Json* value = find(properties, key);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_number()) {
        return complain(who, key, "a number", *value);
    }
    out = value->get<float>();
    return true;
}

bool ReadInt(const Json& properties, std::string_view key, int& out, std::string_view who) {
    const Json* value = find(properties, key);
    if (value == nullptr) {
        return false;
    }
    if (value->is_number_integer()) {
        out = value->get<int>();
        return true;
    }
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // Accepts a whole number written as a float: 3.0 gives 3, while 3.5 falls through to the
        // log. The 2e9 bound keeps the cast inside the range of a 32-bit int.
        if (std::floor(d) == d && std::fabs(d) < 2e9) {
            out = static_cast<int>(d);
            return true;
        }
    }
    return complain(who, key, "a whole number", *value);
}

bool ReadBool(const Json& properties, std::string_view key, bool& out, std::string_view who) {
    const Json* value = find(properties, key);
    if (value == nullptr) {
        return false;
    }
    // No conversion from other types: 0, 1 and "true" are reported as wrong.
    if (!value->is_boolean()) {
        return complain(who, key, "true or false", *value);
    }
    out = value->get<bool>();
    return true;
}

bool ReadString(const Json& properties, std::string_view key, std::string& out,
                std::string_view who) {
    const Json* value = find(properties, key);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_string()) {
        return complain(who, key, "a string", *value);
    }
    out = value->get<std::string>();
    return true;
}

bool ReadVec2(const Json& properties, std::string_view key, Vec2& out, std::string_view who) {
    const Json* value = find(properties, key);
    if (value == nullptr) {
        return false;
    }
    float v[2] = {0.0f, 0.0f};
    // Exactly two numbers: a third is an error here, not a z to be dropped.
    if (!parseFloats(*value, v, 2, 2)) {
        return complain(who, key, "[x, y]", *value);
    }
    out = {v[0], v[1]};
    return true;
}

bool ReadVec3(const Json& properties, std::string_view key, Vec3& out, std::string_view who) {
    const Json* value = find(properties, key);
    if (value == nullptr) {
        return false;
    }
    // out can be passed straight in because ParseVec3 writes to it only on success.
    if (!ParseVec3(*value, out)) {
        return complain(who, key, "[x, y] or [x, y, z]", *value);
    }
    return true;
}

bool ReadColor(const Json& properties, std::string_view key, Color& out, std::string_view who) {
    const Json* value = find(properties, key);
    if (value == nullptr) {
        return false;
    }
    if (!ParseColor(*value, out)) {
        return complain(who, key, "[r, g, b(, a)] or \"#RRGGBB(AA)\"", *value);
    }
    return true;
}

} // namespace zt::engine
