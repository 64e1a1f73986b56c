#pragma once

// A font as a label asks for it: an installed family and style, and how its script is shaped.
// Fonts are found on the system by family (see engine/sdl/FontLocator.h), never shipped.
//
// The game names its fonts as resources, "Fonts/" followed by a font name; LoadFont turns those
// names into families that are installed with the game's dependencies (the Noto families).

#include <optional>
#include <string>
#include <string_view>

namespace zt::engine {

struct Font {
    enum class Direction { LeftToRight, RightToLeft };

    std::string family = "Noto Sans";
    std::string style = "Regular";
    Direction direction = Direction::LeftToRight;
    // ISO 15924 script code for shaping ("Arab", "Jpan", ...); empty lets the shaper guess.
    std::string script;

    friend bool operator==(const Font&, const Font&) = default;
};

// The font of a resource path such as "Fonts/NotoSansCJKjp-Regular SDF"; nothing (and one log
// line) for a name the game does not know.
[[nodiscard]] std::optional<Font> LoadFont(std::string_view resourcePath);

} // namespace zt::engine
