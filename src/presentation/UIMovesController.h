#pragma once

// The number of moves left (moves modes). A move shows at once; a new level's moves show after a
// one-second pass, and the add-moves item's new count after 1.5 seconds, once its piece has
// flown to the counter.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>

namespace zt {

class UIMovesController : public engine::Component {
public:
    static constexpr float kItemAddMovesDelay = 1.5f;

    void Initialize(std::int32_t restOfValue, std::int32_t goal);
    // Counts moveCount moves used (never more than the level's moves).
    void SendValue(std::int32_t moveCount);
    void SetGoalValue(std::int32_t goal);
    void ItemAddMovesValue(std::int32_t goal);

    // The moves left as the display counts them.
    std::int32_t MovesLeft() const { return goalValue - currentValue; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    engine::Routine waitAndSetGoalValue(std::int32_t goal);
    void showNumber(std::int32_t value);

    std::string textPath;
    engine::SceneObject* textObject = nullptr;
    std::int32_t goalValue = 0;
    std::int32_t currentValue = 0;
    std::int32_t tmpGoalValue = 0;
    bool isFinished = true;
    float updateTime = 0;
    engine::RoutineHandle itemAddMoves;
};

} // namespace zt
