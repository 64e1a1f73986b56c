#include "presentation/UIScoreController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

#include <algorithm>
#include <cmath>

namespace zt {

void UIScoreController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "textObject", textPath, "UIScoreController");
}

void UIScoreController::Awake() {
    textObject = FindPart(Object(), textPath, "UIScoreController");
}

// An addition during a count-up does not go on from the number shown: at 100, adding 50 and then
// 30 restarts the count at 150 and ends at 180.
void UIScoreController::AddScore(std::int32_t points) {
    tmpCurrentValue = currentValue;
    currentValue += points;
    updateTime = 0;
    isFinished = false;
}

// Uses the number on display, not the score, so a running count-up does not jump.
void UIScoreController::ChangeLanguage() {
    show(shownValue);
}

void UIScoreController::Update() {
    if (isFinished) {
        return;
    }
    updateTime += World().DeltaTime();
    // A double holds every 32-bit score exactly, so at t = 1 the result equals currentValue and
    // the count ends.
    const double t = std::clamp(updateTime, 0.0f, 1.0f);
    const double start = tmpCurrentValue;
    const auto shown = static_cast<std::int64_t>(
        std::floor(start + (static_cast<double>(currentValue) - start) * t));
    show(shown);
    if (shown == currentValue) {
        isFinished = true;
    }
}

void UIScoreController::show(std::int64_t value) {
    shownValue = value;
    SetLabelText(textObject, UiNumber(value));
}

} // namespace zt
