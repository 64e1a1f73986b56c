#pragma once

// Cell sets of the 6 x 6 board as 36-bit masks (bit row * 6 + column), and the region a path can
// still grow into: the cells of its type reachable from its last cell without crossing a cell
// already on it. Two paths that end on the same cell with the same region have the same tree of
// extensions below them, whatever cells they used to get there.

#include "board/BestPathSearchWalk.h"

#include <array>
#include <cstdint>

namespace zt::pathwalk {

constexpr std::uint64_t kAllCells = (std::uint64_t{1} << kCells) - 1;

constexpr std::uint64_t columnMask(int col) {
    std::uint64_t mask = 0;
    for (int row = 0; row < kRows; ++row) {
        mask |= std::uint64_t{1} << (row * kCols + col);
    }
    return mask;
}

constexpr std::uint64_t kLeftColumn = columnMask(0);
constexpr std::uint64_t kRightColumn = columnMask(kCols - 1);

// The number of cells in a set. Written out: the baseline x86-64 has no popcount instruction,
// and std::popcount then calls into the runtime library.
constexpr int CountCells(std::uint64_t cells) {
    cells -= (cells >> 1) & 0x5555555555555555ull;
    cells = (cells & 0x3333333333333333ull) + ((cells >> 2) & 0x3333333333333333ull);
    cells = (cells + (cells >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((cells * 0x0101010101010101ull) >> 56);
}

// The cells of `within` (board cells) that are among `cells` or touch one of them, sideways or
// diagonally. `within` also drops what the shifts push past the board's last row.
constexpr std::uint64_t GrowWithin(std::uint64_t cells, std::uint64_t within) {
    const std::uint64_t sideways =
        cells | ((cells & ~kLeftColumn) >> 1) | ((cells & ~kRightColumn) << 1);
    return (sideways | (sideways << kCols) | (sideways >> kCols)) & within;
}

// The cells of `within` connected to `seed` (which lies in `within`) through touching cells of
// `within`. Callers pass cells of one element type only, so touching means the trace rule's
// neighbourhood.
constexpr std::uint64_t ConnectedRegion(int seed, std::uint64_t within) {
    std::uint64_t region = std::uint64_t{1} << seed;
    for (;;) {
        const std::uint64_t grown = GrowWithin(region, within);
        if (grown == region) {
            return region;
        }
        region = grown;
    }
}

namespace detail {

// The eight cells around a cell, numbered row by row without the centre: up-left, up, up-right,
// left, right, down-left, down, down-right.
constexpr int kRingRow[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int kRingCol[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

// For every set of ring cells (bit i for ring cell i): whether they touch one another in one
// piece without the centre.
constexpr std::array<bool, 256> ringConnectedTable() {
    std::array<bool, 256> table{};
    for (int set = 0; set < 256; ++set) {
        int reached = set & -set;
        for (int round = 0; round < 8; ++round) {
            for (int a = 0; a < 8; ++a) {
                for (int b = 0; b < 8; ++b) {
                    const int dr = kRingRow[a] - kRingRow[b];
                    const int dc = kRingCol[a] - kRingCol[b];
                    if ((reached >> a & 1) && (set >> b & 1) && dr * dr <= 1 && dc * dc <= 1) {
                        reached |= 1 << b;
                    }
                }
            }
        }
        table[static_cast<std::size_t>(set)] = reached == set;
    }
    return table;
}

constexpr std::array<bool, 256> kRingConnected = ringConnectedTable();

} // namespace detail

// Whether taking `cell` out of a connected set of cells (cell plus `rest`) may leave `rest` in
// more than one piece. False when the cell's neighbours in `rest` touch one another in one piece
// around it: a way through the cell can then go round it. `neighbours` are the cell's
// neighbours on the board that lie in `rest`.
constexpr bool MaySplit(int cell, std::uint64_t neighbours) {
    // Moves the 3 x 3 block around the cell to bits 0-2, 6-8 and 12-14; the board's edges hold
    // no neighbours, so nothing wraps.
    const std::uint64_t window = (neighbours << (kCols + 1)) >> cell;
    const auto ring = static_cast<std::size_t>((window & 0x7) | ((window >> 3) & 0x8) |
                                               ((window >> 4) & 0x10) | ((window >> 7) & 0xe0));
    return !detail::kRingConnected[ring];
}

} // namespace zt::pathwalk
