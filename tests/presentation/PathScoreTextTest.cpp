/*
 * Checks that the combo line appears above the score from 1 on, and carries its number at 3.
 */
#include "presentation/PathScoreText.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(PathScoreText, ComboLines) {
    EXPECT_EQ(PathScoreText("1,250", -1, "Combo"), "1,250");
    EXPECT_EQ(PathScoreText("1,250", 0, "Combo"), "1,250");
    EXPECT_EQ(PathScoreText("1,250", 1, "Combo"), "Combo\n1,250");
    EXPECT_EQ(PathScoreText("1,250", 3, "Combo"), "Combo 3\n1,250");
}

} // namespace
} // namespace zt
