#include "board/CellPlace.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(CellPlace, BothNumberingsNameTheSamePlace) {
    struct Case {
        int row1;
        int col1;
        int row0;
        int col0;
        bool onBoard;
    };
    const Case cases[] = {
        {1, 1, 0, 0, true},    // top-left
        {6, 6, 5, 5, true},    // bottom-right
        {1, 6, 0, 5, true},    // a row and a column apart: never swapped
        {4, 2, 3, 1, true},    // inside
        {0, 0, -1, -1, false}, // a cleared record
        {0, 3, -1, 2, false},  // just above the board
        {7, 3, 6, 2, false},   // just below
        {3, 0, 2, -1, false},  // just left
        {3, 7, 2, 6, false},   // just right
        {-5, 2, -6, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "1-based " << c.row1 << ", " << c.col1);
        const CellPlace one = CellPlace::FromRow1Col1(c.row1, c.col1);
        const CellPlace zero = CellPlace::FromRow0Col0(c.row0, c.col0);
        EXPECT_EQ(one, zero);
        EXPECT_EQ(one.row0(), c.row0);
        EXPECT_EQ(one.col0(), c.col0);
        EXPECT_EQ(zero.row1(), c.row1);
        EXPECT_EQ(zero.col1(), c.col1);
        EXPECT_EQ(one.OnBoard(), c.onBoard);
    }
    EXPECT_NE(CellPlace::FromRow0Col0(1, 2), CellPlace::FromRow0Col0(2, 1));
    EXPECT_EQ(CellPlace{}, CellPlace::FromRow1Col1(1, 1));
}

TEST(CellPlace, ARecordsPlaceIsReadAndWrittenInItsOwnNumbering) {
    ElementData record;
    record.Row = 2;
    record.Col = 5;
    record.Points = 7;
    const CellPlace place = CellPlace::Of(record);
    EXPECT_EQ(place, CellPlace::FromRow0Col0(1, 4));
    EXPECT_TRUE(place.IsPlaceOf(record));
    EXPECT_FALSE(CellPlace::FromRow0Col0(4, 1).IsPlaceOf(record));

    CellPlace::FromRow0Col0(5, 0).StampOn(record);
    EXPECT_EQ(record.Row, 6);
    EXPECT_EQ(record.Col, 1);
    EXPECT_EQ(record.Points, 7); // only the place changes
}

TEST(CellPlace, CellAtIndexesTheGridRowFirst) {
    std::array<std::array<int, ColMax>, RowMax> grid{};
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = r * 10 + c;
        }
    }
    EXPECT_EQ(CellAt(grid, CellPlace::FromRow1Col1(2, 5)), 14);
    EXPECT_EQ(CellAt(grid, CellPlace::FromRow0Col0(5, 0)), 50);
    const auto& readOnly = grid;
    EXPECT_EQ(CellAt(readOnly, CellPlace::FromRow0Col0(0, 5)), 5);

    CellAt(grid, CellPlace::FromRow0Col0(3, 3)) = -1;
    EXPECT_EQ(grid[3][3], -1);
}

} // namespace
} // namespace zt
