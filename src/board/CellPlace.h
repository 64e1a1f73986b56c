#pragma once

// The place of one board cell, so that code never has to guess which numbering a row or column
// is in. Grids are indexed [row][col] from 0; the cell records, the saved files, the views'
// geometry and the player's touches count from 1. A CellPlace holds the 0-based indices and
// names both numberings at the point of use: FromRow1Col1 where a 1-based pair comes in, row1()
// where one goes out.
//
// A place may lie off the board (a touch beside it, a cleared record's 0, 0); OnBoard says so,
// and CellAt is only for places on it.

#include "board/ElementData.h"
#include "board/Enumerations.h"

#include <array>
#include <cstddef>

namespace zt {

class CellPlace {
public:
    // The top-left cell.
    constexpr CellPlace() = default;

    static constexpr CellPlace FromRow0Col0(int row0, int col0) { return {row0, col0}; }
    static constexpr CellPlace FromRow1Col1(int row1, int col1) { return {row1 - 1, col1 - 1}; }
    // The place a record says it has.
    static constexpr CellPlace Of(const ElementData& cell) {
        return FromRow1Col1(cell.Row, cell.Col);
    }

    constexpr int row0() const { return rowIndex; }
    constexpr int col0() const { return colIndex; }
    constexpr int row1() const { return rowIndex + 1; }
    constexpr int col1() const { return colIndex + 1; }

    constexpr bool OnBoard() const {
        return rowIndex >= 0 && rowIndex < RowMax && colIndex >= 0 && colIndex < ColMax;
    }

    // Whether the record says it lies here.
    constexpr bool IsPlaceOf(const ElementData& cell) const {
        return cell.Row == row1() && cell.Col == col1();
    }
    // Gives the record this place, in its own 1-based numbering.
    constexpr void StampOn(ElementData& cell) const {
        cell.Row = row1();
        cell.Col = col1();
    }

    friend constexpr bool operator==(CellPlace, CellPlace) = default;

private:
    constexpr CellPlace(int row0, int col0) : rowIndex(row0), colIndex(col0) {}

    int rowIndex = 0;
    int colIndex = 0;
};

// The entry of a [row][col] grid at a place on the board.
template <typename Cell, std::size_t Cols, std::size_t Rows>
constexpr Cell& CellAt(std::array<std::array<Cell, Cols>, Rows>& grid, CellPlace place) {
    return grid[static_cast<std::size_t>(place.row0())][static_cast<std::size_t>(place.col0())];
}
template <typename Cell, std::size_t Cols, std::size_t Rows>
constexpr const Cell& CellAt(const std::array<std::array<Cell, Cols>, Rows>& grid,
                             CellPlace place) {
    return grid[static_cast<std::size_t>(place.row0())][static_cast<std::size_t>(place.col0())];
}

} // namespace zt
