// The best path per element type, which the hint and the automatic play trace.

#include "board/Arithmetic.h"
#include "board/BestPathSearchReuse.h"
#include "board/MatrixData.h"

#include <algorithm>

namespace zt {
namespace {

// A cube lends ten times its points to its own cell, and its points to the rest of its column.
constexpr std::int64_t OwnCellCubeFactor = 10;

} // namespace

// Gives each colour a grid of what its cubes lend to the cells of their columns;
// calculateSurroundCubes reads these grids afterwards.
void MatrixData::setEvalMatrixFromMatrix(const ElementMatrix& elementMatrix,
                                         std::vector<EvalMatrix>& evalMatrix) {
    // Summed wide: a cube carries a whole path's score, and ten of them in one column would
    // overflow a 32-bit cell.
    std::array<std::array<std::array<std::int64_t, ColMax>, RowMax>, ColorInfo::ColorCount> sums{};
    for (int i = 0; i < RowMax; ++i) {
        for (int j = 0; j < ColMax; ++j) {
            const ElementData& cell = elementMatrix[i][j];
            if (GetElementShape(cell.ElementType) != ElementShape::Cube) {
                continue;
            }
            auto& grid = sums[static_cast<std::size_t>(ColorInfo::GetColorType(cell.ElementType))];
            for (int r = 0; r < RowMax; ++r) {
                // A cube of 5 points at row 2, column 3 adds 50 to its own cell and 5 to every
                // other cell of column 3.
                grid[r][j] += r == i ? OwnCellCubeFactor * cell.Points : cell.Points;
            }
        }
    }
    // Replaces the last search's grids, so that AddPoints does not pile onto them.
    evalMatrix.assign(ColorInfo::ColorCount, EvalMatrix{});
    for (std::size_t k = 0; k < evalMatrix.size(); ++k) {
        for (int r = 0; r < RowMax; ++r) {
            for (int c = 0; c < ColMax; ++c) {
                evalMatrix[k].AddPoints(r, c, SaturateToInt32(sums[k][r][c]));
            }
        }
    }
}

// Sums the grid of the dot's own colour over its neighbours, leaving out the dot's cell and
// whatever lies off the board. With that 5-point cube at row 2, column 3 alone, a dot of its
// colour at row 1, column 3 gets 5 + 50 = 55. Anything but a dot gets 0, as does a call before the
// grids are filled.
std::int32_t MatrixData::calculateSurroundCubes(int targetRow, int targetCol,
                                                std::int32_t elementType,
                                                const ElementMatrix& /*elementMatrix*/) const {
    const bool isDot =
        elementType >= ToInt(ElementType::DotRed) && elementType <= ToInt(ElementType::DotGreen);
    if (!isDot || evalMatrix.size() != ColorInfo::ColorCount) {
        return 0;
    }
    const EvalMatrix& grid =
        evalMatrix[static_cast<std::size_t>(ColorInfo::GetColorType(elementType))];
    std::int64_t sum = 0;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const int r = targetRow + dr;
            const int c = targetCol + dc;
            if ((dr != 0 || dc != 0) && r >= 0 && r < RowMax && c >= 0 && c < ColMax) {
                sum += grid.GetPoints(r, c);
            }
        }
    }
    return SaturateToInt32(sum);
}

// Outside Hard play all values stay 0, so paths compete on points alone. The grids must be built
// before the loop, which reads them for each dot.
MatrixData::CellValues MatrixData::prepareCubeValues(const ElementMatrix& elementMatrix) {
    CellValues values{};
    if (playType != PlayType::Hard) {
        return values;
    }
    setEvalMatrixFromMatrix(elementMatrix, evalMatrix);
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            values[static_cast<std::size_t>(r * ColMax + c)] =
                calculateSurroundCubes(r, c, elementMatrix[r][c].ElementType, elementMatrix);
        }
    }
    return values;
}

// Searches the board of `matrix` but keeps the results in this object's BestPath. The depth limits
// the walker's visit counter, which starts again at each start cell, not the length of a path; at
// 0 or less nothing is found.
bool MatrixData::SearchBestPath(MatrixData& matrix, std::int32_t pSearchDepth) {
    searchDepth = pSearchDepth;
    for (ElementsPathList& entry : BestPath) {
        // A type without a path then leaves an empty entry, not the one from the last search.
        entry = ElementsPathList{};
    }
    const CellValues cubeValues = prepareCubeValues(matrix.Element);
    ClearElementState(matrix.Element);

    const pathwalk::FlatBoard board = pathwalk::Flatten(matrix.Element);
    const auto slots = static_cast<int>(BestPath.size());
    // The walker keeps references to board and cubeValues, so both must outlive it.
    pathwalk::BestPathWalker walker(board, cubeValues, searchDepth, slots);
    walker.Run();
    searchCellsWalked = walker.CellsWalked();
    searchCellsScored = walker.CellsScored();

    bool found = false;
    // Slot s holds element type s + 1. The walker has eight results and Best does not check its
    // index, hence the cap.
    for (int slot = 0; slot < std::min(slots, 8); ++slot) {
        const pathwalk::BestOfType& best = walker.Best(slot);
        // Length 0 means that no path of three or more cells was worth more than 0.
        if (best.length == 0) {
            continue;
        }
        found = true;
        ElementsPathList& entry = BestPath[static_cast<std::size_t>(slot)];
        entry.TotalPoints = best.totalPoints;
        entry.Priority = best.priority;
        for (int i = 0; i < best.length; ++i) {
            // Cells are numbered row by row, from the path's start to its end: with six columns,
            // cell 15 is row 2, column 3.
            const int cell = best.cells[static_cast<std::size_t>(i)];
            const ElementData& record = matrix.Element[cell / ColMax][cell % ColMax];
            entry.PathList.push_back({record.Row, record.Col, record.ElementType, record.Points});
        }
    }
    return found;
}

} // namespace zt
