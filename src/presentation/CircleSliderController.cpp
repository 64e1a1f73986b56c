#include "presentation/CircleSliderController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/ColorTable.h"
#include "presentation/ElementLook.h"
#include "presentation/FinishedGoalMark.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"

#include <cmath>

namespace zt {

namespace {
constexpr float kBackgroundAlpha = 0.3f;
constexpr float kSmallestShare = 0.0001f;
constexpr float kNothingLeftSeconds = 0.1f;
} // namespace

void CircleSliderController::Awake() {
    auto& self = Object();
    textObject = FindPart(self, "Text", "CircleSliderController");
    sliderObject = FindPart(self, "Slider", "CircleSliderController");
    backgroudImageObject = FindPart(self, "Background", "CircleSliderController");
    signObject = FindPart(self, "Sign", "CircleSliderController");
    if (engine::SceneObject* done = FindPart(self, "Done", "CircleSliderController")) {
        doneMark = done->GetComponent<FinishedGoalMark>();
    }
}

// The place depends on sliderType, which Initialize sets without moving the object, so Initialize
// has to run before Start.
void CircleSliderController::Start() {
    const Point3 p = PositionInfo::PositionCircleSlider(sliderType);
    Object().SetLocalPosition({p.x, p.y, p.z});
    status = UpdateStatus::Ready;
}

void CircleSliderController::Initialize(std::int32_t restOfValue, std::int32_t goal,
                                        std::int32_t idx) {
    sliderType = idx;
    counter.Initialize(restOfValue, goal);
    showValue();
    status = UpdateStatus::Ready;
}

void CircleSliderController::SetColor(engine::Color textColor, engine::Color sliderColor,
                                      engine::Color backgroundColor, engine::Color signColor,
                                      std::int32_t colorType) {
    SetLabelColor(textObject, textColor);
    SetImageColor(sliderObject, sliderColor);
    if (doneMark != nullptr) {
        doneMark->SetColor(sliderColor);
    }
    backgroundColor.a = kBackgroundAlpha;
    SetImageColor(backgroudImageObject, backgroundColor);
    if (const ColorTable* colors = ColorTable::Find(World())) {
        SetImageSprite(signObject, colors->GetSignSliderSprite(colorType));
    }
    SetImageColor(signObject, signColor);
    SetActive(signObject, showSign);
}

void CircleSliderController::SetSign(bool isOn) {
    showSign = isOn;
    SetActive(signObject, isOn);
}

float CircleSliderController::SendPoints(std::int32_t points) {
    const float share = counter.Credit(points);
    float seconds = kNothingLeftSeconds;
    // The speed is the inverse of the share, so time multiplied by speed adds up to 1 after share
    // seconds: a share of 0.25 gives speed 4 and returns 0.25. A share near zero would make the
    // division blow up, so it gets a fixed 0.1 seconds instead.
    if (share > kSmallestShare) {
        updateSpeed = 1.0f / share;
        seconds = share;
    } else {
        updateSpeed = 1.0f / kNothingLeftSeconds;
    }
    if (status != UpdateStatus::Ready) {
        counter.updateTime = 0;
    }
    // Drops an earlier wait, so only the latest one can start a count-down. The status is left
    // alone, so a count-down already running keeps advancing during the new delay.
    StopRoutine(startUpdating);
    startUpdating = StartRoutine(waitAndStartUpdating());
    return seconds;
}

engine::Routine CircleSliderController::waitAndStartUpdating() {
    co_await engine::WaitSeconds(kStartDelay);
    counter.updateTime = 0;
    status = UpdateStatus::Updating;
}

void CircleSliderController::SetGoalValue(std::int32_t goal) {
    // A count-down still waiting to start belongs to the old goal.
    StopRoutine(startUpdating);
    counter.SetGoal(goal);
    showValue();
    status = UpdateStatus::Ready;
}

engine::Vec3 CircleSliderController::GetWorldPosition() const {
    return Object().WorldPosition();
}

void CircleSliderController::Update() {
    if (status != UpdateStatus::Updating) {
        return;
    }
    const auto step = counter.Advance(World().DeltaTime() * updateSpeed);
    if (step.shownChanged) {
        showValue(true);
    }
    if (step.finished) {
        status = UpdateStatus::Ready;
    }
}

bool CircleSliderController::ShowsFinished() const {
    return doneMark != nullptr && doneMark->Shown();
}

void CircleSliderController::showValue(bool celebrate) {
    SetLabelText(textObject, PlainNumber(static_cast<long long>(std::floor(counter.displayValue))));
    SetImageFill(sliderObject, counter.Fill());
    if (doneMark == nullptr) {
        return; // a template without the mark keeps showing its number
    }
    const bool finished = counter.displayValue <= 0.0f;
    SetActive(textObject, !finished);
    if (finished && !doneMark->Shown()) {
        doneMark->Show(celebrate);
    } else if (!finished && doneMark->Shown()) {
        doneMark->Hide();
    }
}

} // namespace zt
