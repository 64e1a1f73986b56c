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

    // The family fontconfig reports for a file, to tell a real match from a fallback.
    static std::string FamilyOf(const std::string& path);
};

} // namespace zt::engine::sdl
