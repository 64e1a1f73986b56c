#pragma once

// UTF-8 to code points and back, for the text code that looks at single characters (which
// font has a glyph, which way a character reads).

#include <string>
#include <string_view>

namespace zt::engine::sdl {

// A malformed byte stands for itself as U+FFFD, so the text keeps its length in characters
// and decoding never reads past the end.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace zt::engine::sdl
