#pragma once

// The four colours. Everything that exists once per colour (goals, goal sliders, materials, line
// colours, evaluation grids) is indexed by ColorType. The presentation's colour table derives from
// this and adds the theme's materials; the rules need only the mapping.

#include "board/Enumerations.h"

#include <cstdint>

namespace zt {

struct ColorInfo {
    enum class ColorType : std::int32_t {
        Red = 0,
        Blue = 1,
        Yellow = 2,
        Green = 3,
    };

    static constexpr int ColorCount = 4;

    // A dot and the cube of its colour share a colour; empty cells and unknown numbers read as
    // Red so that a caller indexing a per-colour table never goes out of range.
    static constexpr ColorType GetColorType(std::int32_t elementType) {
        if (elementType < ToInt(ElementType::DotRed) ||
            elementType > ToInt(ElementType::CubeGreen)) {
            return ColorType::Red;
        }
        return static_cast<ColorType>((elementType - 1) % ColorCount);
    }
    static constexpr ColorType GetColorType(ElementType elementType) {
        return GetColorType(ToInt(elementType));
    }
};

} // namespace zt
