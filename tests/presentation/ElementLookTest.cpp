/*
 * Checks the pure functions behind a piece's look: the number's font shrinks by one step per digit
 * beyond two, from 13 down to 9, and the selection state chooses the scale and the points shown.
 */
#include "presentation/ElementLook.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ElementLook, NumberFontSizeShrinksWithEachDigit) {
    const struct {
        int points;
        int size;
    } cases[] = {{0, 13},    {99, 13},    {100, 12},   {999, 12},   {1000, 11},  {1250, 11},
                 {9999, 11}, {10000, 10}, {99999, 10}, {100000, 9}, {2000000, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFontSize(c.points), c.size) << c.points;
    }
}

TEST(ElementLook, SelectionStatesScaleAndNumber) {
    // None, Checked (normal play and with the remove item's larger scale), Combo.
    EXPECT_FLOAT_EQ(SelectionScale(0, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(SelectionScale(1, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(SelectionScale(1, 1.5f), 1.5f);
    // Combo gives 1.3 here although 1.5 is passed in.
    EXPECT_FLOAT_EQ(SelectionScale(2, 1.5f), 1.3f);
    EXPECT_EQ(ShownPoints(0, 12), 12);
    EXPECT_EQ(ShownPoints(1, 12), 12);
    EXPECT_EQ(ShownPoints(2, 12), 120);
}

} // namespace
} // namespace zt
