#pragma once

// The rule for a player's name on the boards: 1 to 16 characters (Unicode code points) of
// letters, digits, spaces, '_', '-' and '.', not starting or ending with a space. Without
// ICU's tables a "letter" outside ASCII is any code point that is not in one of the blocks of
// controls, punctuation, symbols, emoji, private use or invisible formatting: a name shows in
// every other player's board, so what cannot be a letter is refused rather than guessed.

#include <cstddef>
#include <string>
#include <string_view>

namespace zt::server {

inline constexpr std::size_t kNameMaxCharacters = 16;

// Empty when the name may be used, else why not ("the name is longer than 16 characters").
std::string CheckAccountName(std::string_view name);

} // namespace zt::server
