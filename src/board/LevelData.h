#pragma once

// The table of level patterns: for moves mode the moves and the goal of each colour of a level,
// for time mode the points a level asks for. One LevelData belongs to a LevelController and holds
// the pattern last set.

#include "board/ColorInfo.h"
#include "board/Enumerations.h"

#include <array>
#include <cstdint>

namespace zt {

class LevelData {
public:
    // Sets the pattern of levelCount for the way of playing. A combination that is no way of
    // playing changes nothing.
    void SetLevelPattern(std::int32_t levelCount, PlayType playType, PlayMode playMode);

    // The time-mode requirement of one level (not a running total). Stores it as the level bar
    // goal and returns it truncated. The type does not matter.
    std::int32_t GetLevelPatternTimeEachLevel(std::int32_t levelCount, PlayType playType);

    std::int32_t GetMoveCount() const { return moveCount; }
    // The goal of a colour (0 to 3) truncated; 0 and a log line for any other index.
    std::int32_t GetGoal(int goalIdx) const;
    std::int32_t GetLevelBarGoal() const;
    // The level number, or above 50 the pattern number, last set.
    std::int32_t GetLevel() const { return level; }

private:
    void TestsetLevelPatternEasyEachLevelFrom01To50(std::int32_t levelCount);
    void TestsetLevelPatternEasyEachLevelOver50(std::int32_t levelCount);
    void TestsetLevelPatternHardEachLevelFrom01To50(std::int32_t levelCount);
    void TestsetLevelPatternHardEachLevelOver50(std::int32_t levelCount);

    std::array<float, ColorInfo::ColorCount> goalRate{};
    float goalLevelBarRate = 0.0f;
    std::int32_t moveCount = 0;
    std::int32_t level = 0;
};

} // namespace zt
