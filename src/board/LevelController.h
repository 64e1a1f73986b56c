#pragma once

// The progression of one game. In moves mode each level gives moves and a goal per colour, and a
// resolved path uses a move and pays its score into the goal of its colour; in time mode each
// level asks for points and a big path may pass several levels at once. It also keeps the rates
// from which new pieces are drawn, since those follow the goals still open.

#include "board/LevelData.h"
#include "board/Random.h"
#include "board/Vocabulary.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zt {

class MatrixData;

class LevelController {
public:
    // How new pieces are drawn: Tutorial favours the two most common colours, Normal follows the
    // goals. Any other stored value draws a plain bag of one of each colour.
    enum class ElementRate : std::int32_t {
        Tutorial = -1,
        Normal = 0,
    };

    // One colour's share of the board, the basis of its weight in the piece pool.
    struct SumElementsPoints {
        std::int32_t ElementType = 0; // the colour's dot type, 1 to 4
        std::int32_t Numbers = 0;     // dots of the colour + 100 x its cubes
        std::int32_t Points = 0;      // their points summed
        float PriorityRate = 0.0f;    // weight in the pool
    };

    LevelController(ElementRate elementRateType, std::int32_t levelCount, PlayType initPlayType,
                    PlayMode initPlayMode);

    std::int32_t CurrentLevelCount() const { return currentLevelCount; }
    void SetCurrentLevelCount(std::int32_t value) { currentLevelCount = value; }
    std::int32_t MovesCount() const { return movesCount; }
    PlayMode GetPlayMode() const { return playMode; }
    void SetMovesCount(std::int32_t value) { movesCount = value; }
    ElementRate ElementRateStatus() const { return elementRateStatus; }
    void SetElementRateStatus(ElementRate value) { elementRateStatus = value; }
    // The level before the last time-mode level-up.
    std::int32_t OldLevelCount() const { return oldLevelCount; }

    // Moves mode: a resolved path of colorType worth points. Uses a move, pays into the goal and
    // answers whether the level is passed.
    bool Moved(ColorInfo::ColorType colorType, std::int32_t points);
    // The same for the remove-element item, which uses no move.
    bool MovedRemoveElement(ColorInfo::ColorType colorType, std::int32_t points);
    // Whether every goal is reached. When it is, the moves left are kept for the bonus and the
    // moves are refilled.
    bool CanLevelUp();
    // Moves mode, after the level-up wait: the next level's moves and goals.
    void GoToNextLevel();

    // Time mode: whether points reach the next level. If not, they fill the bar.
    bool CanLevelUpTime(std::int32_t points);
    // Time mode: passes as many levels as points pay for and returns what the new level still
    // asks.
    std::int32_t GoToNextLevelTime(std::int32_t points);

    // Read before GoToNextLevel: level x moves left x 100 (easy) or x 50 (hard).
    std::int32_t GetLevelUpBonus() const;
    // The moves that were left when the goals were last met, which the bonus pays for.
    std::int32_t LevelUpBonusMovesCount() const { return levelUpBonusMovesCount; }
    // Read after GoToNextLevelTime: the requirement of the last level passed, 0 when none was.
    std::int32_t GetLevelUpBonusTime();

    std::int32_t PullMovesValueEachLevel() const { return levelData.GetMoveCount(); }
    std::int32_t PullSliderValueEachLevel(ColorInfo::ColorType colorType) const;
    std::int32_t GetSliderGoalValue(ColorInfo::ColorType colorType) const;
    // The time-mode requirement of the current level.
    std::int32_t PullLevelVarValueEachLevel();
    std::int32_t GetLevelBarValue() const { return levelBarValue; }
    void SetLevelBarValue(std::int32_t value) { levelBarValue = value; }
    // idx is a ColorType number; other values are refused with a log line.
    void SetSliderValue(int idx, std::int32_t value);
    std::int32_t GetLevelBarGoalValue() const { return levelData.GetLevelBarGoal(); }
    // Moves left over the level's moves; 0 when the level has none (time mode).
    float GetMovesProgressRate() const;

    // ---- New pieces: public operations ----
    // (declared and implemented with the piece generation, ElementGeneration.cpp. The
    // constructor leaves elementTypePool empty: the first fill of the pool belongs at its end,
    // one call, once pushElementType exists.)

    // Rebuilds the colour shares from the board: per colour its dots + 100 x its cubes and their
    // points, most present colour first.
    void GetSumElementsPoints(const MatrixData& matrix);
    // The dot type (1 to 4) of a new piece, drawn from the pool like a bag: every entry put in
    // is drawn once before the pool is refilled.
    std::int32_t PullElementType();
    // The number of a new piece: uniform from the level to the level + 2.
    std::int32_t PullPoints();
    void SetElementRateType(ElementRate elementRateType) { elementRateStatus = elementRateType; }

    // The game's random source. Seed it (Random::Seed) for a game that can be played again.
    Random& GetRandom() { return random; }

    const std::vector<SumElementsPoints>& SumElementsPointsList() const {
        return sumElementsPointsList;
    }
    std::int32_t TotalSumElementsNumber() const { return totalSumElementsNumber; }
    // The dot types still in the bag, in the order they were put in.
    const std::vector<std::int32_t>& ElementTypePool() const { return elementTypePool; }

    // ---- end of the new pieces' public section ----

private:
    LevelData levelData;
    // Points still missing to each colour's goal (moves mode); 0 once reached.
    std::array<std::int32_t, ColorInfo::ColorCount> sliderValue{};
    // Points still missing to the next level (time mode).
    std::int32_t levelBarValue = 0;
    std::int32_t currentLevelCount = 1;
    std::int32_t oldLevelCount = 1;
    std::int32_t movesCount = 0;
    // The moves that were left when the goals were last met.
    std::int32_t levelUpBonusMovesCount = 0;
    PlayType playType;
    PlayMode playMode;

    ElementRate elementRateStatus;
    std::vector<SumElementsPoints> sumElementsPointsList;
    std::int32_t totalSumElementsNumber = 0;
    // Dot types still to be drawn; refilled when it runs empty.
    std::vector<std::int32_t> elementTypePool;

    // ---- New pieces: private helpers and fields ----

    // Refills the pool when it is empty, by the rule of elementRateStatus.
    void pushElementType();
    // The goal-driven pool; false when the shares give no weights and the plain bag applies.
    bool pushNormalElementTypes();

    Random random;

    // ---- end of the new pieces' private section ----
};

} // namespace zt
