#pragma once

// SDL_ttf shapes a whole string in one direction and knows nothing of the bidirectional
// algorithm, so in an Arabic label "النتيجة 12,340" would come out with its number reversed.
// Before such a text is shaped right to left, every left-to-right stretch inside it (digits,
// Latin words, with the spaces and punctuation between them, and a sign written straight before
// a number, as in "+2" or "×3") has its characters reversed; the right-to-left layout then puts
// them back in reading order. Each line is treated on its own.
//
// This is the part of the bidirectional algorithm the game's texts need (Arabic with numbers
// and the odd Latin word), not all of it: there are no explicit embeddings.

#include <string>
#include <string_view>

namespace zt::engine::sdl {

std::string PrepareRightToLeft(std::string_view utf8);

} // namespace zt::engine::sdl
