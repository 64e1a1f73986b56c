#pragma once

// Base64 (RFC 4648, the standard alphabet, with padding): bytes in a JSON text, as a replay's
// records and a game's replay travel.

#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

std::string Base64(std::string_view bytes);
// The bytes back, or nothing for a text that is not base64 (a wrong digit, length or padding).
std::optional<std::string> FromBase64(std::string_view text);

} // namespace zt::platform
