#pragma once

// A per-colour 6 x 6 grid of numbers, used on the hard type to value the cells beside cubes.
// Indices are 0-based and must lie inside the board.

#include "board/Enumerations.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace zt {

class EvalMatrix {
public:
    void ClearData() { points_ = {}; }

    std::int32_t GetPoints(int row, int col) const {
        assert(inside(row, col));
        return points_[row][col];
    }

    void AddPoints(int row, int col, std::int32_t points) {
        assert(inside(row, col));
        points_[row][col] += points;
    }

private:
    static constexpr bool inside(int row, int col) {
        return row >= 0 && row < RowMax && col >= 0 && col < ColMax;
    }

    std::array<std::array<std::int32_t, ColMax>, RowMax> points_{};
};

} // namespace zt
