#pragma once

// The three visual themes by their stored id (the settings record's skin id), and what the
// piece views do differently per theme.

#include <cstdint>

namespace zt {

enum class ThemesType : std::int32_t {
    Candy = 0,
    Space = 1,
    Black = 2,
};

// Dots turn (at twice the cubes' rate) in the Candy and Space themes; in Black they stand still.
constexpr bool DotsSpin(std::int32_t themeId) {
    return themeId == static_cast<std::int32_t>(ThemesType::Candy) ||
           themeId == static_cast<std::int32_t>(ThemesType::Space);
}

} // namespace zt
