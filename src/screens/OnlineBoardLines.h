#pragma once

// Which rows of an online board fit on the ranking screen: the top of the board and, when the
// player is further down, a gap and the rows about the player's, so the player always sees
// both the leaders and their own place. The player's window is kept whole (up to two rows on
// each side, fewer at the board's end) and the top gives way to it.

#include "services/OnlineGames.h"

#include <cstddef>
#include <vector>

namespace zt {

struct OnlineBoardLine {
    bool gap = false; // the ranks between the top and the player's window
    OnlineBoardRow row;

    bool operator==(const OnlineBoardLine&) const = default;
};

inline constexpr std::size_t OnlineAroundEachSide = 2;

// At most maxLines lines, the gap included; ranks rise down the list and none is shown twice.
std::vector<OnlineBoardLine> OnlineBoardLines(const OnlineBoardPage& page, std::size_t maxLines);

} // namespace zt
