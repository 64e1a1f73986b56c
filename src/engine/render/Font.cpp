#include "engine/render/Font.h"

#include "platform/Log.h"

#include <array>

namespace zt::engine {
namespace {

struct NamedFont {
    std::string_view name;
    Font font;
};

// The design's font names and the installed families that stand in for them. Exo 2 is not
// packaged, so its medium weight is taken from Noto Sans, which covers Latin and Cyrillic.
const std::array<NamedFont, 3>& namedFonts() {
    static const std::array<NamedFont, 3> fonts = {{
        {"Exo2-Medium SDF", {"Noto Sans", "Medium", Font::Direction::LeftToRight, ""}},
        {"NotoSansCJKjp-Regular SDF",
         {"Noto Sans CJK JP", "Regular", Font::Direction::LeftToRight, ""}},
        {"NotoNaskhArabicUI-Regular SDF",
         {"Noto Naskh Arabic UI", "Regular", Font::Direction::RightToLeft, "Arab"}},
    }};
    return fonts;
}

} // namespace

std::optional<Font> LoadFont(std::string_view resourcePath) {
    constexpr std::string_view folder = "Fonts/";
    std::string_view name = resourcePath;
    if (name.starts_with(folder)) {
        name.remove_prefix(folder.size());
    }
    for (const NamedFont& entry : namedFonts()) {
        if (entry.name == name) {
            return entry.font;
        }
    }
    platform::Log("font: no font resource '" + std::string(resourcePath) + "'");
    return std::nullopt;
}

} // namespace zt::engine
