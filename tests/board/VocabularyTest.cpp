/*
 * Pins the small value mappings and cell records that the board code builds on. Type and mode
 * pairs, stored quality numbers and stored element types are run through their conversion
 * functions, including values outside the known range, which must land on a fixed fallback. The
 * last two tests cover copying, clearing and logging a cell, and adding up points per cell.
 */
#include "board/Vocabulary.h"

#include "BoardLogCapture.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// TimeMode wins over the type, even over None. In MovesMode only Easy and Hard are known; None, a
// number such as 7 or a missing mode gives None and no tutorial steps.
TEST(Vocabulary, WaysOfPlaying) {
    struct Case {
        PlayType type;
        PlayMode mode;
        PlayTypeMode expected;
        std::int32_t tutorialSteps;
    };
    const Case cases[] = {
        {PlayType::Easy, PlayMode::MovesMode, PlayTypeMode::MovesEasy, 10},
        {PlayType::Hard, PlayMode::MovesMode, PlayTypeMode::MovesHard, 10},
        {PlayType::Easy, PlayMode::TimeMode, PlayTypeMode::Time, 10},
        {PlayType::Hard, PlayMode::TimeMode, PlayTypeMode::Time, 10},
        {PlayType::None, PlayMode::TimeMode, PlayTypeMode::Time, 10},
        {PlayType::None, PlayMode::MovesMode, PlayTypeMode::None, 0},
        {PlayType::Easy, PlayMode::None, PlayTypeMode::None, 0},
        {static_cast<PlayType>(7), PlayMode::MovesMode, PlayTypeMode::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << ToInt(c.type) << " mode " << ToInt(c.mode));
        EXPECT_EQ(GetPlayTypeMode(c.type, c.mode), c.expected);
        EXPECT_EQ(NumberOfTutorial(c.type, c.mode), c.tutorialSteps);
    }
}

TEST(Vocabulary, StoredLightQualityOutsideTheKnownValuesIsLow) {
    EXPECT_EQ(GetLightQuality(0), LightQuality::Low);
    EXPECT_EQ(GetLightQuality(1), LightQuality::Mid);
    EXPECT_EQ(GetLightQuality(2), LightQuality::High);
    EXPECT_EQ(GetLightQuality(3), LightQuality::Low);
    EXPECT_EQ(GetLightQuality(-1), LightQuality::Low);
}

// Types 1 to 4 are dots and 5 to 8 cubes, in the same colour order, so a cube's colour is that of
// its type minus 4: 7 matches 3, yellow. Values outside 1 to 8 fall back to a red dot.
TEST(Vocabulary, ColourAndShapeOfEveryStoredType) {
    using C = ColorInfo::ColorType;
    struct Case {
        std::int32_t type;
        C colour;
        ElementShape shape;
    };
    const Case cases[] = {
        {0, C::Red, ElementShape::Dot},    {1, C::Red, ElementShape::Dot},
        {2, C::Blue, ElementShape::Dot},   {3, C::Yellow, ElementShape::Dot},
        {4, C::Green, ElementShape::Dot},  {5, C::Red, ElementShape::Cube},
        {6, C::Blue, ElementShape::Cube},  {7, C::Yellow, ElementShape::Cube},
        {8, C::Green, ElementShape::Cube}, {9, C::Red, ElementShape::Dot},
        {-3, C::Red, ElementShape::Dot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ColorInfo::GetColorType(c.type), c.colour);
        EXPECT_EQ(GetElementShape(c.type), c.shape);
    }
    EXPECT_EQ(ColorInfo::GetColorType(ElementType::CubeGreen), C::Green);
    EXPECT_EQ(ColorInfo::GetColorType(ElementType::None), C::Red);
}

TEST(ElementData, ClearCopyAndLog) {
    // ShowLog prints the first five of these values, with CubeBlue as 6; the last three do not
    // appear in the line.
    const ElementData full{2, 3, 17, ToInt(ElementType::CubeBlue), 60, 4, 1, 1};

    ElementData copy;
    full.CopyElement(copy);
    EXPECT_EQ(copy, full);

    copy.ClearData();
    // A cleared cell must equal a new one in whatever the comparison covers, not just in the three
    // fields checked below.
    EXPECT_EQ(copy, ElementData{});
    EXPECT_EQ(copy.Row, 0);
    EXPECT_EQ(copy.Col, 0);
    EXPECT_EQ(copy.ElementType, ToInt(ElementType::None));

    test::BoardLogCapture log;
    full.ShowLog();
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Element row:2 Col:3 Instance:17 Type:6 Points:60"});
}

TEST(EvalMatrix, AddsPerCellAndClears) {
    EvalMatrix grid;
    grid.AddPoints(0, 5, 60);
    // The second call adds to the first instead of replacing it: 60 + 600 = 660.
    grid.AddPoints(0, 5, 600);
    // Negative points are kept as they are, not cut off at 0.
    grid.AddPoints(5, 0, -1);
    EXPECT_EQ(grid.GetPoints(0, 5), 660);
    EXPECT_EQ(grid.GetPoints(5, 0), -1);
    EXPECT_EQ(grid.GetPoints(3, 3), 0);
    grid.ClearData();
    EXPECT_EQ(grid.GetPoints(0, 5), 0);
}

} // namespace
} // namespace zt
