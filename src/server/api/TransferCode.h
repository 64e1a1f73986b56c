#pragma once

// Transfer codes: eight characters of an alphabet without the look-alikes (no 0/O, 1/I/L),
// shown as two groups of four, "ABCD-2345". A player types one on another device, so what
// they type is read leniently: lower case, and the dash or a space between the groups.

#include <optional>
#include <string>
#include <string_view>

namespace zt::server {

inline constexpr std::string_view kTransferCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

// A new code from the system's secure random source, in its shown form; none when the source
// gives no bytes.
std::optional<std::string> NewTransferCode();

// The code's eight characters, upper case and without the separator, or none when the text
// is not a code of that form.
std::optional<std::string> NormalTransferCode(std::string_view typed);

} // namespace zt::server
