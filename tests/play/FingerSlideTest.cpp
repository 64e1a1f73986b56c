// The cells a straight slide rests in: every hit octagon the segment crosses, in the order the
// finger reaches them, each at a point the board's own hit test gives to that cell.

#include "play/FingerSlide.h"

#include "presentation/PositionInfo.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zt {
namespace {

using Cell = std::pair<int, int>;

Point3 centre(Cell cell) {
    return PositionInfo::GetPositionRowCol(cell.first, cell.second);
}

Point3 offset(Point3 p, float dx, float dy) {
    return {p.x + dx, p.y + dy, p.z};
}

// The cell the board's hit test finds at each point, (0, 0) for none.
std::vector<Cell> cellsAt(const std::vector<Point3>& points) {
    std::vector<Cell> cells;
    for (const Point3& p : points) {
        int row = 0;
        int col = 0;
        Point3 found;
        PositionInfo::GetNearestPositionRowCol(row, col, found, p);
        cells.push_back({row, col});
    }
    return cells;
}

TEST(FingerSlide, RestsInEveryCellTheWayCrossesInOrderAndNowhereElse) {
    const Point3 gapLeftOfFirstColumn = offset(centre({3, 1}), -0.44f, 0.0f);
    const struct {
        const char* what;
        Point3 from;
        Point3 to;
        std::vector<Cell> cells;
    } cases[] = {
        {"along a row", centre({1, 1}), centre({1, 6}), {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"the same row backwards",
         centre({1, 6}),
         centre({1, 1}),
         {{1, 5}, {1, 4}, {1, 3}, {1, 2}}},
        {"down a column", centre({1, 4}), centre({5, 4}), {{2, 4}, {3, 4}, {4, 4}}},
        // Through the corner gaps: never into the cells beside the diagonal.
        {"a diagonal", centre({1, 1}), centre({4, 4}), {{2, 2}, {3, 3}}},
        {"the other diagonal", centre({6, 1}), centre({3, 4}), {{5, 2}, {4, 3}}},
        {"to a neighbour", centre({2, 2}), centre({2, 3}), {}},
        {"within one cell", centre({2, 2}), offset(centre({2, 2}), 0.3f, -0.2f), {}},
        {"standing still", centre({2, 2}), centre({2, 2}), {}},
        {"from a gap into the row", gapLeftOfFirstColumn, centre({3, 3}), {{3, 1}, {3, 2}}},
        {"from one gap to another",
         gapLeftOfFirstColumn,
         offset(centre({3, 3}), 0.45f, 0.0f),
         {{3, 1}, {3, 2}, {3, 3}}},
        // A knight's move crosses a corner of a side cell's octagon, and that cell counts.
        {"a knight's move", centre({1, 1}), centre({2, 3}), {{1, 2}, {2, 2}}},
        {"past the board's edge", centre({1, 5}), {3.5f, 1.25f, 0.0f}, {{1, 6}}},
        {"across the top gap",
         offset(centre({1, 1}), 0.0f, 0.44f),
         offset(centre({1, 6}), 0.0f, 0.44f),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cellsAt(CellsCrossedBySlide(c.from, c.to)), c.cells);
    }
}

} // namespace
} // namespace zt
