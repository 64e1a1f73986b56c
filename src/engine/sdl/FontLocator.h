#pragma once

// Finds font files by family through fontconfig, the way the desktop itself picks fonts. A
// family that is not installed falls back to what fontconfig considers closest, so text always
// has a face; the answer for each request is remembered for the run.

#include <string>
#include <string_view>

namespace zt::engine::sdl {

class FontLocator {
public:
    // The file of the best match for family and style ("Regular", "Medium", ...), or the empty
    // text (with one log line) when fontconfig has no font at all.
    static std::string Find(std::string_view family, std::string_view style);

    // The file of a font that has a glyph for c, for text the label's own font cannot draw
    // (a "+" or a Latin name inside Arabic): the closest to the family and style that covers
    // it, as the desktop's own fallback would pick. The empty text when no installed font has
    // the character.
    static std::string FindCovering(char32_t c, std::string_view family, std::string_view style);

    // The family fontconfig reports for a file, to tell a real match from a fallback.
    static std::string FamilyOf(const std::string& path);
};

} // namespace zt::engine::sdl
