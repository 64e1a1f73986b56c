#pragma once

// Writes a board as six strings, one row each from the top, six cells per row separated by
// spaces: a lower-case letter is a dot, an upper-case letter a cube (r/R red, b/B blue, y/Y
// yellow, g/G green) followed by its points; "." is an empty cell. So "r1 r1 . B60 . g3".

#include "board/MatrixData.h"

#include <array>
#include <sstream>
#include <string>

namespace zt::test {

inline std::int32_t ParseElementType(char letter) {
    static const std::string dots = "rbyg";
    static const std::string cubes = "RBYG";
    if (const auto at = dots.find(letter); at != std::string::npos) {
        return static_cast<std::int32_t>(at) + 1;
    }
    if (const auto at = cubes.find(letter); at != std::string::npos) {
        return static_cast<std::int32_t>(at) + 5;
    }
    return 0;
}

inline void FillGrid(MatrixData::ElementMatrix& grid, const std::array<std::string, RowMax>& rows) {
    for (int r = 0; r < RowMax; ++r) {
        std::istringstream in(rows[r]);
        for (int c = 0; c < ColMax; ++c) {
            std::string cell;
            in >> cell;
            ElementData& record = grid[r][c];
            record = ElementData{};
            record.Row = r + 1;
            record.Col = c + 1;
            if (cell.empty() || cell == ".") {
                continue;
            }
            record.ElementType = ParseElementType(cell[0]);
            record.Points = cell.size() > 1 ? std::stoi(cell.substr(1)) : 0;
        }
    }
}

// The same notation read back, so a failing comparison prints the whole board.
inline std::array<std::string, RowMax> DescribeGrid(const MatrixData::ElementMatrix& grid) {
    static const std::string letters = ".rbygRBYG";
    std::array<std::string, RowMax> rows;
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            const ElementData& record = grid[r][c];
            if (c > 0) {
                rows[r] += ' ';
            }
            if (record.ElementType <= 0 || record.ElementType > 8) {
                rows[r] += '.';
            } else {
                rows[r] += letters[static_cast<std::size_t>(record.ElementType)];
                rows[r] += std::to_string(record.Points);
            }
        }
    }
    return rows;
}

} // namespace zt::test
