/*
 * Turns the points of resolved paths into level progress by counting down what is still missing.
 * In moves mode Moved lowers one entry of sliderValue, CanLevelUp saves the moves left for
 * GetLevelUpBonus, and GoToNextLevel loads the next targets. In time mode CanLevelUpTime lowers
 * levelBarValue until a path covers it, and GoToNextLevelTime then spends that path. Both take
 * their targets from levelData, which holds one pattern at a time.
 */
#include "board/LevelController.h"

#include "board/Arithmetic.h"
#include "board/Diagnostics.h"

#include <algorithm>
#include <string>

namespace zt {
namespace {

constexpr std::int32_t EasyBonusPerMove = 100;
constexpr std::int32_t HardBonusPerMove = 50;

bool validColor(int idx) {
    return idx >= 0 && idx < ColorInfo::ColorCount;
}

} // namespace

LevelController::LevelController(ElementRate elementRateType, std::int32_t levelCount,
                                 PlayType initPlayType, PlayMode initPlayMode)
    : currentLevelCount(levelCount), playType(initPlayType), playMode(initPlayMode),
      elementRateStatus(elementRateType) {
    oldLevelCount = 1;
    movesCount = 1;
    // A fresh LevelData holds zeros, so targets the mode does not set start at 0: time mode at
    // level 1 gives no moves, no colour goals and a bar of 1000.
    levelData.SetLevelPattern(currentLevelCount, playType, playMode);
    movesCount = levelData.GetMoveCount();
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        sliderValue[c] = levelData.GetGoal(c);
    }
    levelBarValue = levelData.GetLevelBarGoal();
    pushElementType();
}

bool LevelController::Moved(ColorInfo::ColorType colorType, std::int32_t points) {
    if (movesCount > 0) {
        movesCount -= 1;
    }
    return MovedRemoveElement(colorType, points);
}

bool LevelController::MovedRemoveElement(ColorInfo::ColorType colorType, std::int32_t points) {
    const int idx = ToInt(colorType);
    if (!validColor(idx)) {
        BoardLog("LevelController path of no colour " + std::to_string(idx));
        return CanLevelUp();
    }
    // A goal already reached takes nothing more; what a path pays beyond its goal is lost.
    std::int32_t& missing = sliderValue[idx];
    if (missing > 0) {
        // Subtracted in 64 bits so that extreme points cannot overflow, then floored: 60 missing
        // and a path of 90 leave 0.
        missing = SaturateToInt32(std::max<std::int64_t>(std::int64_t{missing} - points, 0));
    }
    return CanLevelUp();
}

bool LevelController::CanLevelUp() {
    const bool open = std::any_of(sliderValue.begin(), sliderValue.end(),
                                  [](std::int32_t missing) { return missing > 0; });
    if (open) {
        return false;
    }
    // Saved before the refill, or the bonus would pay for a full level. For the same reason a
    // second call before GoToNextLevel would replace, say, 4 saved moves with the refilled 20.
    levelUpBonusMovesCount = movesCount;
    movesCount = levelData.GetMoveCount();
    return true;
}

void LevelController::GoToNextLevel() {
    currentLevelCount += 1;
    levelData.SetLevelPattern(currentLevelCount, playType, playMode);
    movesCount = levelData.GetMoveCount();
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        sliderValue[c] = levelData.GetGoal(c);
    }
}

bool LevelController::CanLevelUpTime(std::int32_t points) {
    const std::int64_t left = std::int64_t{levelBarValue} - points;
    // The bar stays untouched here, because GoToNextLevelTime subtracts the same points from it.
    if (left <= 0) {
        return true;
    }
    levelBarValue = static_cast<std::int32_t>(left);
    return false;
}

// Passes at least one level, so it belongs after a true CanLevelUpTime. With 1000 missing at level
// 1 and 3500 points, rest becomes -2500; level 2 asks 2000 and leaves -500; level 3 asks 4000 and
// leaves 3500, which becomes the bar.
std::int32_t LevelController::GoToNextLevelTime(std::int32_t points) {
    oldLevelCount = currentLevelCount;
    // rest is what the path still owes the level being passed (never above 0) until a level
    // asks more than the path has left; then it is what that level still asks.
    std::int64_t rest = 0;
    do {
        if (levelBarValue >= 1) {
            const std::int64_t left = std::int64_t{levelBarValue} - points;
            if (left >= 0) {
                levelBarValue = static_cast<std::int32_t>(left);
            } else {
                levelBarValue = 0;
                rest = left;
            }
        }
        currentLevelCount += 1;
        rest += levelData.GetLevelPatternTimeEachLevel(currentLevelCount, playType);
    } while (rest <= 0);
    levelBarValue = SaturateToInt32(rest);
    return levelBarValue;
}

std::int32_t LevelController::GetLevelUpBonus() const {
    std::int64_t perMove = 0;
    if (playType == PlayType::Easy) {
        perMove = EasyBonusPerMove;
    } else if (playType == PlayType::Hard) {
        perMove = HardBonusPerMove;
    }
    // Level 3 with 5 moves left pays 1500 on easy and 750 on hard.
    return SaturateToInt32(std::int64_t{currentLevelCount} * levelUpBonusMovesCount * perMove);
}

std::int32_t LevelController::GetLevelUpBonusTime() {
    std::int32_t bonus = 0;
    for (std::int32_t passed = oldLevelCount; passed < currentLevelCount; ++passed) {
        // Overwritten, not summed: going from level 1 to 3 returns the 2000 of level 2. Each
        // lookup also replaces the bar goal in levelData; PullLevelVarValueEachLevel sets it back
        // to the current level.
        bonus = levelData.GetLevelPatternTimeEachLevel(passed, playType);
    }
    return bonus;
}

std::int32_t LevelController::PullSliderValueEachLevel(ColorInfo::ColorType colorType) const {
    const int idx = ToInt(colorType);
    if (!validColor(idx)) {
        BoardLog("LevelController no colour " + std::to_string(idx));
        return 0;
    }
    return sliderValue[idx];
}

std::int32_t LevelController::GetSliderGoalValue(ColorInfo::ColorType colorType) const {
    return levelData.GetGoal(ToInt(colorType));
}

std::int32_t LevelController::PullLevelVarValueEachLevel() {
    return levelData.GetLevelPatternTimeEachLevel(currentLevelCount, playType);
}

void LevelController::SetSliderValue(int idx, std::int32_t value) {
    if (!validColor(idx)) {
        BoardLog("LevelController SetSliderValue no colour " + std::to_string(idx));
        return;
    }
    // A value of 0 or less counts as a reached goal in CanLevelUp.
    sliderValue[idx] = value;
}

float LevelController::GetMovesProgressRate() const {
    const std::int32_t levelMoves = levelData.GetMoveCount();
    if (levelMoves <= 0) {
        return 0.0f;
    }
    return static_cast<float>(movesCount) / static_cast<float>(levelMoves);
}

} // namespace zt
