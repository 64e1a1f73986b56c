#pragma once

// JSON for the records: objects keep their keys in the order they were written (a record's
// declaration order), text is compact UTF-8, and nothing here throws.
//
// The readers below take one value or one field of a stored record and refuse anything the
// field's type cannot hold: a string where an integer belongs, a fraction in an integer field,
// a number outside 32 bits, an array of the wrong length. A refused field makes the whole
// record unreadable, which the record files treat like a damaged file. ReadField lets an absent
// field keep the value it had (for files whose writers may leave a field out); the records the
// game writes whole read theirs with ReadRequiredField, for which an absent field is as bad as
// a wrong one: a key whose name was damaged must not pass as a missing one.

#include "platform/JsonFwd.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::platform {

// Compact text; invalid UTF-8 inside strings is replaced rather than thrown about.
std::string ToJsonText(const Json& value);

// How far a text may nest and how many keys one object may hold: a file is read against the
// bounds of its schema, so a hostile one (a hundred thousand levels deep, or keys by the
// hundred thousand) is refused at once instead of exhausting the stack or the time.
struct JsonLimits {
    std::size_t maxDepth = 0;         // the outermost value is level 1
    std::size_t maxKeysPerObject = 0; // distinct keys; a repeated key counts once
};

// The game's own files: records (3 levels, a few dozen keys), language files (a key per text,
// about a hundred), the notice file.
inline constexpr JsonLimits FileJsonLimits{16, 256};
// Replays, which carry the records inside: deeper, and more keys for the files of a folder.
inline constexpr JsonLimits ReplayJsonLimits{32, 1024};

// The parsed value, or empty when the text is not one complete JSON value or goes past the
// bounds; a text past the bounds is refused with one log line. Time and memory grow linearly
// with the text.
std::optional<Json> ParseJsonText(std::string_view text, const JsonLimits& limits = FileJsonLimits);

// The same without the log line: why the text was refused goes to error ("nests deeper than
// 32 levels", "is not one complete JSON value"), for a caller that says it in its own words.
std::optional<Json> ParseJsonText(std::string_view text, const JsonLimits& limits,
                                  std::string& error);

bool ReadValue(const Json& value, std::int32_t& out);
bool ReadValue(const Json& value, std::int64_t& out);
bool ReadValue(const Json& value, std::uint64_t& out);
bool ReadValue(const Json& value, float& out);
bool ReadValue(const Json& value, bool& out);

// A fixed-size array must have exactly as many entries as the field.
template <class T, std::size_t N> bool ReadValue(const Json& value, std::array<T, N>& out) {
    if (!value.is_array() || value.size() != N) {
        return false;
    }
    std::array<T, N> read = out;
    for (std::size_t i = 0; i < N; ++i) {
        if (!ReadValue(value[i], read[i])) {
            return false;
        }
    }
    out = read;
    return true;
}

// A list may have any length; each entry starts from a default-made element.
template <class T> bool ReadValue(const Json& value, std::vector<T>& out) {
    if (!value.is_array()) {
        return false;
    }
    std::vector<T> read(value.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!ReadValue(value[i], read[i])) {
            return false;
        }
    }
    out = std::move(read);
    return true;
}

// Reads object[key] when it is there; true when absent or read.
template <class T> bool ReadField(const Json& object, std::string_view key, T& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    return ReadValue(*found, out);
}

// Reads object[key]; false when it is absent or cannot be read.
template <class T> bool ReadRequiredField(const Json& object, std::string_view key, T& out) {
    const auto found = object.find(key);
    return found != object.end() && ReadValue(*found, out);
}

} // namespace zt::platform
