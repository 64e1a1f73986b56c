#include "engine/sdl/FallbackText.h"

#include "engine/sdl/RightToLeft.h"
#include "engine/sdl/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace zt::engine::sdl {
namespace {

struct DrawnRun {
    SDL_Surface* surface = nullptr;
    int ascent = 0;
};

struct DrawnLine {
    std::vector<DrawnRun> runs;
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

// The width of a line in logical order, as its runs would be drawn.
int widthOf(std::u32string_view line, const FontFor& fontFor) {
    int total = 0;
    for (const FontRun& run : SplitByFont(line, fontFor)) {
        int w = 0;
        if (TTF_SizeUTF8(run.font, EncodeUtf8(run.text).c_str(), &w, nullptr) == 0) {
            total += w;
        }
    }
    return total;
}

// Breaks between words where a line would be wider than wrapWidth; a word wider than the
// width keeps a line of its own.
std::vector<std::u32string> wrapped(std::u32string_view text, int wrapWidth,
                                    const FontFor& fontFor) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\n') {
            continue;
        }
        const std::u32string_view paragraph = text.substr(start, i - start);
        start = i + 1;
        if (wrapWidth <= 0) {
            lines.emplace_back(paragraph);
            continue;
        }
        std::u32string line;
        std::size_t from = 0;
        while (from <= paragraph.size()) {
            std::size_t space = paragraph.find(U' ', from);
            if (space == std::u32string_view::npos) {
                space = paragraph.size();
            }
            const std::u32string_view word = paragraph.substr(from, space - from);
            std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ';
            if (!line.empty()) {
                candidate += word;
            }
            if (!line.empty() && widthOf(candidate, fontFor) > wrapWidth) {
                lines.push_back(std::move(line));
                line = std::u32string(word);
            } else {
                line = std::move(candidate);
            }
            from = space + 1;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

DrawnLine drawLine(std::u32string_view logical, const FontFor& fontFor, bool rightToLeft,
                   TTF_Font* primary) {
    DrawnLine line;
    line.ascent = TTF_FontAscent(primary);
    line.descent = -TTF_FontDescent(primary);
    // Right to left, the left-to-right stretches are turned first (RightToLeft.h), so that the
    // runs laid from the right read in order.
    const std::u32string ordered =
        rightToLeft ? DecodeUtf8(PrepareRightToLeft(EncodeUtf8(logical))) : std::u32string(logical);
    const SDL_Color white{255, 255, 255, 255};
    for (const FontRun& run : SplitByFont(ordered, fontFor)) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, EncodeUtf8(run.text).c_str(), white);
        if (!s) {
            continue;
        }
        const int ascent = TTF_FontAscent(run.font);
        line.runs.push_back({s, ascent});
        line.width += s->w;
        line.ascent = std::max(line.ascent, ascent);
        line.descent = std::max(line.descent, s->h - ascent);
    }
    return line;
}

} // namespace

bool LacksGlyphs(TTF_Font* font, std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), [font](char32_t c) {
        return c != U'\n' && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c));
    });
}

std::vector<FontRun> SplitByFont(std::u32string_view line, const FontFor& fontFor) {
    std::vector<FontRun> runs;
    for (const char32_t c : line) {
        TTF_Font* font = fontFor(c);
        if (runs.empty() || runs.back().font != font) {
            runs.push_back({font, {}});
        }
        runs.back().text += c;
    }
    return runs;
}

SDL_Surface* RenderWithFallback(TTF_Font* primary, const FontFor& fontFor, std::string_view text,
                                int wrapWidth, TextAlign align, bool rightToLeft) {
    std::vector<DrawnLine> lines;
    int width = 0;
    int height = 0;
    const int lineSkip = TTF_FontLineSkip(primary);
    for (const std::u32string& logical : wrapped(DecodeUtf8(text), wrapWidth, fontFor)) {
        lines.push_back(drawLine(logical, fontFor, rightToLeft, primary));
        width = std::max(width, lines.back().width);
        height += std::max(lineSkip, lines.back().ascent + lines.back().descent);
    }
    SDL_Surface* out =
        width > 0 && height > 0
            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    if (out) {
        // Transparent white, as SDL_ttf leaves the space around its glyphs, so that a stretched
        // texture does not darken at the runs' edges.
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    }
    int top = 0;
    for (DrawnLine& line : lines) {
        int x = align == TextAlign::Left    ? 0
                : align == TextAlign::Right ? width - line.width
                                            : (width - line.width) / 2;
        if (rightToLeft) {
            x += line.width;
        }
        for (DrawnRun& run : line.runs) {
            if (rightToLeft) {
                x -= run.surface->w;
            }
            if (out) {
                SDL_Rect at{x, top + line.ascent - run.ascent, run.surface->w, run.surface->h};
                SDL_SetSurfaceBlendMode(run.surface, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(run.surface, nullptr, out, &at);
            }
            if (!rightToLeft) {
                x += run.surface->w;
            }
            SDL_FreeSurface(run.surface);
        }
        top += std::max(lineSkip, line.ascent + line.descent);
    }
    return out;
}

} // namespace zt::engine::sdl
