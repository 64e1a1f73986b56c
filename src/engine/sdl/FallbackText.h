#pragma once

// Text that the label's font cannot draw whole: a "+", a bracket or a Latin name inside Arabic,
// whose font has Arabic letters and digits only. SDL_ttf shapes a string with one font, so such
// a text is cut into runs, each of characters one font has (the label's own wherever it can),
// each run shaped with its font, and the runs set side by side on one baseline: in reading
// order from the left, or, right to left, from the right. Lines break at "\n" and, given a
// width, between words, as SDL_ttf's own wrapping does.

#include "engine/render/Renderer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace zt::engine::sdl {

// The font that draws a character: the label's own when it has the glyph, else a fallback
// (the label's own again when no installed font has it).
using FontFor = std::function<TTF_Font*(char32_t)>;

struct FontRun {
    TTF_Font* font = nullptr;
    std::u32string text;
};

// Whether some character (line breaks aside) is missing from the font.
bool LacksGlyphs(TTF_Font* font, std::u32string_view text);

// Consecutive characters drawn by the same font, in the order given.
std::vector<FontRun> SplitByFont(std::u32string_view line, const FontFor& fontFor);

// The text drawn white on transparent, every run in its font; nullptr when nothing could be
// drawn. wrapWidth 0 breaks at "\n" only.
SDL_Surface* RenderWithFallback(TTF_Font* primary, const FontFor& fontFor, std::string_view text,
                                int wrapWidth, TextAlign align, bool rightToLeft);

} // namespace zt::engine::sdl
