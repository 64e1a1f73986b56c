#pragma once

// The score of a traced path. Every piece adds its number; a combo run (three or more
// consecutive entries with the same number, taken as long as it goes, never overlapping) adds
// each of its pieces ten times; two or more runs multiply the whole sum by their count. The live
// trace, the searches and the best shot all score through here so they can never disagree.

#include "board/ElementData.h"
#include "board/Enumerations.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zt {

inline constexpr std::int32_t ComboBonus = 10;

struct PathScore {
    std::int32_t Total = 0;       // the path's score, combos included
    std::int32_t ComboCount = 0;  // the number of combo runs
    std::vector<bool> InComboRun; // per entry, in path order: part of a combo run
};

PathScore ScorePath(std::span<const std::int32_t> entryPoints);
PathScore ScorePath(std::span<ElementData* const> path);
PathScore ScorePath(std::span<const ElementData> path);

// True when the path has three or more entries and the last three carry the same number: the
// step that just completed (or still keeps) a combo.
bool LastThreeEqual(std::span<ElementData* const> path);

// The hard type keeps the last piece of a resolved dot path as the cube of its colour, carrying
// the path's score. Returns whether the entry became a cube (and so stays on the board); on the
// easy type, or for a path that ends on a cube, the entry is left alone and is removed like the
// rest.
bool TurnIntoCube(PlayType playType, ElementData& lastEntry, std::int32_t pathScore);

} // namespace zt
