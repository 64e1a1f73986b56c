// The best path per element type, which the hint and the automatic play trace.

#include "board/Arithmetic.h"
#include "board/BestPathSearchReuse.h"
#include "board/MatrixData.h"

#include <algorithm>

namespace zt {
namespace {

// A cube lends ten times its points to its own cell, and its points to the rest of its column.
constexpr std::int64_t OwnCellCubeFactor = 10;

// The best path of one element type while the walk runs: cell indices, not records, so that a
// replacement costs a small copy.
struct Candidate {
    std::int64_t worth = 0; // TotalPoints + Priority, the number the next path has to beat
    std::int32_t totalPoints = 0;
    std::int32_t priority = 0;
    int length = 0;
    std::array<std::int8_t, pathwalk::kCells> cells{};
};

} // namespace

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
                grid[r][j] += r == i ? OwnCellCubeFactor * cell.Points : cell.Points;
            }
        }
    }
    evalMatrix.assign(ColorInfo::ColorCount, EvalMatrix{});
    for (std::size_t k = 0; k < evalMatrix.size(); ++k) {
        for (int r = 0; r < RowMax; ++r) {
            for (int c = 0; c < ColMax; ++c) {
                evalMatrix[k].AddPoints(r, c, SaturateToInt32(sums[k][r][c]));
            }
        }
    }
}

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

bool MatrixData::SearchBestPath(MatrixData& matrix, std::int32_t pSearchDepth) {
    searchDepth = pSearchDepth;
    for (ElementsPathList& entry : BestPath) {
        entry = ElementsPathList{};
    }
    const CellValues cubeValues = prepareCubeValues(matrix.Element);
    ClearElementState(matrix.Element);

    const pathwalk::FlatBoard board = pathwalk::Flatten(matrix.Element);
    std::array<Candidate, 8> candidates{};
    const auto slots = std::min<std::size_t>(BestPath.size(), candidates.size());
    auto visit = [&](const pathwalk::PathView& path) {
        const auto slot = static_cast<std::size_t>(path.startType - 1);
        if (slot >= slots) {
            return;
        }
        Candidate& best = candidates[slot];
        const std::int32_t priority =
            cubeValues[static_cast<std::size_t>(path.cells[path.length - 1])];
        // Most paths lose; the wide value is never below the stored one, so it rejects them
        // exactly without the saturation.
        if (std::int64_t{10} * path.score + priority <= best.worth) {
            return;
        }
        const std::int32_t value = SaturateToInt32(std::int64_t{10} * SaturateToInt32(path.score));
        // Strictly better only: of paths of equal worth the first one found stays.
        if (best.worth < std::int64_t{value} + priority) {
            best.worth = std::int64_t{value} + priority;
            best.totalPoints = value;
            best.priority = priority;
            best.length = path.length;
            std::copy_n(path.cells, path.length, best.cells.begin());
        }
    };
    // The visitor keeps the strictly best path per type, so the walk may skip repeated subtrees.
    pathwalk::ReusingWalker walker(board, searchDepth, visit);
    walker.Run();

    bool found = false;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        const Candidate& best = candidates[slot];
        if (best.length == 0) {
            continue;
        }
        found = true;
        ElementsPathList& entry = BestPath[slot];
        entry.TotalPoints = best.totalPoints;
        entry.Priority = best.priority;
        for (int i = 0; i < best.length; ++i) {
            const int cell = best.cells[static_cast<std::size_t>(i)];
            const ElementData& record = matrix.Element[cell / ColMax][cell % ColMax];
            entry.PathList.push_back({record.Row, record.Col, record.ElementType, record.Points});
        }
    }
    return found;
}

} // namespace zt
