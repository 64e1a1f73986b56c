#pragma once

// How the text of a record file goes into a replay and comes back byte for byte. A record that
// is JSON is kept as JSON, so the replay reads as one document; any other text is kept as a
// string; and bytes that are not UTF-8 (which a JSON string cannot hold) are kept as base64
// behind a marker, as is a text that happens to begin with the marker.

#include "platform/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace zt::app {

platform::Json RecordTextJson(std::string_view text);

// The text back, or nothing when a marked string is not base64.
std::optional<std::string> RecordTextOf(const platform::Json& value);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF), as a JSON string must be.
bool IsUtf8(std::string_view bytes);

} // namespace zt::app
