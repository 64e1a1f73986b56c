#include "presentation/LevelBarController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/ElementLook.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

#include <cmath>

namespace zt {

namespace {
constexpr std::string_view kWho = "LevelBarController";
}

void LevelBarController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "textObject", textPath, kWho);
    engine::ReadString(properties, "levelBarObject", barPath, kWho);
}

void LevelBarController::Awake() {
    auto& self = Object();
    textObject = FindPart(self, textPath, kWho);
    levelBarObject = FindPart(self, barPath, kWho);
}

void LevelBarController::Initialize(std::int32_t restOfValue, std::int32_t goal) {
    counter.Initialize(restOfValue, goal);
    showValue();
    status = UpdateStatus::Ready;
}

void LevelBarController::SendPoints(std::int32_t points) {
    counter.Credit(points);
    startUpdatingLater();
}

void LevelBarController::SetGoalLevelValue(std::int32_t goal, std::int32_t restOfValue) {
    counter.SetGoalCarrying(goal, restOfValue);
    showValue();
    status = UpdateStatus::Ready;
    startUpdatingLater();
}

void LevelBarController::startUpdatingLater() {
    // Only one wait is pending at a time, so points sent during the delay push the start of the
    // count back by a full second.
    StopRoutine(startUpdating);
    startUpdating = StartRoutine(waitAndStartUpdating());
}

engine::Routine LevelBarController::waitAndStartUpdating() {
    co_await engine::WaitSeconds(kStartDelay);
    // Crediting points does not touch the counter's time, so it is cleared here for the count to
    // begin at its start.
    counter.updateTime = 0;
    status = UpdateStatus::Updating;
}

void LevelBarController::Update() {
    if (status != UpdateStatus::Updating) {
        return;
    }
    const auto step = counter.Advance(World().DeltaTime());
    if (step.shownChanged) {
        showValue();
    }
    if (step.finished) {
        status = UpdateStatus::Ready;
    }
}

void LevelBarController::showValue() {
    SetLabelText(textObject, UiNumber(static_cast<std::int64_t>(std::floor(counter.displayValue))));
    SetImageFill(levelBarObject, counter.Fill());
}

} // namespace zt
