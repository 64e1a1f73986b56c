#pragma once

// The --help pages of the game and of the games server share one layout: an option or a
// variable on the left, its help in a column, further lines of help indented to that column.

#include <cstddef>
#include <string>
#include <string_view>

namespace zt::platform {

// Appends "  left   help" to text, each further line of help (split at '\n') indented to the
// help column; left must be narrower than column.
void AppendHelpEntry(std::string& text, std::string_view left, std::string_view help,
                     std::size_t column);

} // namespace zt::platform
