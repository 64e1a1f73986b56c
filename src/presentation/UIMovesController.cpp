/*
 * Tracks moves used against the level's moves and shows the difference, goalValue - currentValue,
 * in a label. Initialize and SendValue write the label themselves, while SetGoalValue also starts
 * a timed pass that Update carries on until isFinished is set.
 */
#include "presentation/UIMovesController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/ElementLook.h"
#include "presentation/SceneParts.h"

#include <algorithm>

namespace zt {

void UIMovesController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "textObject", textPath, "UIMovesController");
}

void UIMovesController::Awake() {
    textObject = FindPart(Object(), textPath, "UIMovesController");
}

// Takes the moves left, but stores the moves used: 12 left of 20 makes currentValue 8. Setting
// isFinished keeps Update from writing over the number.
void UIMovesController::Initialize(std::int32_t restOfValue, std::int32_t goal) {
    goalValue = goal;
    currentValue = goal - restOfValue;
    isFinished = true;
    showNumber(restOfValue);
}

// With a goal of 20 and 19 used, a moveCount of 3 gives min(22, 20) = 20, so the label shows 0 and
// not -2.
void UIMovesController::SendValue(std::int32_t moveCount) {
    currentValue = std::min(currentValue + moveCount, goalValue);
    showNumber(goalValue - currentValue);
}

void UIMovesController::SetGoalValue(std::int32_t goal) {
    currentValue = 0;
    goalValue = goal;
    tmpGoalValue = 0;
    updateTime = 0;
    isFinished = false;
    showNumber(goal);
}

// A second call during the wait drops the first goal and starts the delay again.
void UIMovesController::ItemAddMovesValue(std::int32_t goal) {
    StopRoutine(itemAddMoves);
    itemAddMoves = StartRoutine(waitAndSetGoalValue(goal));
}

engine::Routine UIMovesController::waitAndSetGoalValue(std::int32_t goal) {
    co_await engine::WaitSeconds(kItemAddMovesDelay);
    SetGoalValue(goal);
}

void UIMovesController::Update() {
    if (isFinished) {
        return;
    }
    updateTime += World().DeltaTime();
    const float t = std::clamp(updateTime, 0.0f, 1.0f);
    const float used =
        static_cast<float>(currentValue) + static_cast<float>(tmpGoalValue - currentValue) * t;
    showNumber(goalValue - static_cast<std::int32_t>(used));
    if (t >= 1.0f) {
        currentValue = tmpGoalValue;
        isFinished = true;
    }
}

void UIMovesController::showNumber(std::int32_t value) {
    SetLabelText(textObject, PlainNumber(value));
}

} // namespace zt
