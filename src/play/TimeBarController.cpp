#include "play/TimeBarController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "presentation/SceneParts.h"
#include "presentation/UITimeAlarmBackground.h"
#include "services/UiServices.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zt {
namespace {

constexpr std::string_view Who = "TimeBarController";
// The bonus label slides out in a tenth of a second and fades back in its last tenth.
constexpr float LabelSlideSpeed = 10.0f;
// Tied to LabelSlideSpeed: 1 - 10 * 0.1 = 0, so the fade begins at its first position and colour.
// Changing just one of the two makes the label jump.
constexpr float LabelFadeTime = 0.1f;
constexpr float AlarmSoundInterval = 1.0f;
constexpr float AlarmPulseLength = 0.5f;

// Rises from 0 to length and back down, over and over.
float pingPong(double t, float length) {
    const double period = 2.0 * length;
    const double x = std::fmod(std::max(0.0, t), period);
    return static_cast<float>(x <= length ? x : period - x);
}

// A missing key leaves the present colours alone, and a list of the wrong size is logged and
// ignored. One bad entry is logged without stopping the others from being read.
void readColors(const nlohmann::ordered_json& p, std::string_view key,
                std::array<engine::Color, 3>& out) {
    const auto found = p.find(std::string(key));
    if (found == p.end()) {
        return;
    }
    if (!found->is_array() || found->size() != out.size()) {
        platform::Log("TimeBarController: \"" + std::string(key) + "\" needs three colours");
        return;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!engine::ParseColor((*found)[i], out[i])) {
            platform::Log("TimeBarController: \"" + std::string(key) + "\" has a bad colour");
        }
    }
}

void placeAt(engine::SceneObject* object, engine::Vec3 position) {
    if (object != nullptr) {
        object->SetLocalPosition(position);
    }
}

} // namespace

void TimeBarController::Configure(const nlohmann::ordered_json& p) {
    readColors(p, "BarColor", BarColor);
    readColors(p, "BackgroundColor", BackgroundColor);
    engine::ReadString(p, "text", textPath, Who);
    engine::ReadString(p, "bar", barPath, Who);
    engine::ReadString(p, "background", backgroundPath, Who);
    engine::ReadString(p, "frame", framePath, Who);
    engine::ReadString(p, "textBackground", textBackgroundPath, Who);
    engine::ReadString(p, "comboTime", comboTimePath, Who);
}

void TimeBarController::Awake() {
    engine::SceneObject& root = Object();
    textObject = FindPart(root, textPath, Who);
    timeBarObject = FindPart(root, barPath, Who);
    backgroundObject = FindPart(root, backgroundPath, Who);
    frameObject = FindPart(root, framePath, Who);
    textBackgroundObject = FindPart(root, textBackgroundPath, Who);
    ComboTimeObject = FindPart(root, comboTimePath, Who);
    SetLabelText(ComboTimeObject, "");
}

void TimeBarController::Initialize(float rest, std::int32_t goal) {
    // A saved time left is GetElapsedTime, one more than the time left: at full time that is
    // more than the bar holds.
    rest = std::min(rest, static_cast<float>(goal));
    // Looked up before the alarm decision below, which starts or stops this background.
    if (engine::SceneObject* object = World().FindWithTag("TimeAlarmBackground")) {
        alarmBackground = object->GetComponent<UITimeAlarmBackground>();
    }
    isEnd = false;
    endPosComboTimeObject = textObject != nullptr ? textObject->LocalPosition() : engine::Vec3{};
    // The slide begins at endPosComboTimeObject, the number's own place, and finishes at
    // startPosComboTimeObject, offset along x. The fade runs the other way.
    startPosComboTimeObject = endPosComboTimeObject + engine::Vec3{ComboLabelOffset, 0.0f, 0.0f};
    animationTimer = 0.0f;
    labelSlideDone = false;
    if (AlarmThreshold > rest) {
        SetAlarm(true);
    } else {
        isAlarm = false;
        if (alarmBackground != nullptr) {
            alarmBackground->StopAlarm();
        }
    }
    changeTimeBarColor(isAlarm);
    startValue = 0;
    AddTimer = 0.0f;
    goalValue = goal;
    displayValue = rest;
    SetLabelText(textObject, std::to_string(static_cast<std::int32_t>(std::floor(rest))));
    showFill(rest);
    // Time already used: a goal of 60 with 45 left starts at 15.
    updateTime = static_cast<float>(goal) - rest;
}

void TimeBarController::Update() {
    if (isEnd) {
        return;
    }
    const float dt = World().DeltaTime();
    if (isStarted) {
        World().NoteMotion();
        updateTime += dt;
        updateSlider();
        if (AddTimer > 0.0f) {
            AddTimer -= dt;
            if (AddTimer <= LabelFadeTime) {
                setColorLerpComboTimeText(isAlarm, AddTimer);
            }
        }
    }
    if (!labelSlideDone) {
        animationTimer += LabelSlideSpeed * dt;
        if (animationTimer >= 1.0f) {
            animationTimer = 1.0f;
            labelSlideDone = true;
        }
        placeAt(ComboTimeObject,
                engine::Vec3::Lerp(endPosComboTimeObject, startPosComboTimeObject, animationTimer));
    }
}

void TimeBarController::updateSlider() {
    const float left = TimeLeft();
    // The alarm changes only when the threshold is crossed; calling SetAlarm(true) on every frame
    // would restart the sound and its timer each time.
    if (isAlarm && left >= AlarmThreshold) {
        isAlarm = false;
        if (alarmBackground != nullptr) {
            alarmBackground->StopAlarm();
        }
    } else if (!isAlarm && left < AlarmThreshold) {
        SetAlarm(true);
    }
    changeTimeBarColor(isAlarm);
    advanceAlarmSound();
    // Redraws only when the time left has dropped below the last value shown.
    if (left < displayValue && displayValue >= -1.0f) {
        displayValue = left;
        // The bar runs one second past zero because the number shown is floor(left + 1): 9.5 shows
        // 10, 0.3 shows 1, and 0 stays up from just below zero until the end at -1.
        if (left <= -1.0f) {
            displayValue = -1.0f;
            isEnd = true;
            isAlarm = false;
            if (alarmBackground != nullptr) {
                alarmBackground->StopAlarm();
            }
        }
        showNumber(displayValue + 1.0f);
        showFill(left);
    }
}

void TimeBarController::SetAlarm(bool on) {
    isAlarm = on;
    if (on) {
        if (alarmBackground != nullptr) {
            alarmBackground->StartAlarm();
        }
        PlayUiSound(UiSound::Alarm);
        alarmTime = 0.0f;
    } else if (alarmBackground != nullptr) {
        alarmBackground->StopAlarm();
    }
}

void TimeBarController::changeTimeBarColor(bool alarm) {
    engine::Color bar = BarColor[0];
    engine::Color back = BackgroundColor[0];
    if (alarm) {
        // The pulse peaks at 0.5, so the blend goes at most halfway from the second colour to the
        // third.
        const float p = pingPong(World().TimeSinceStart(), AlarmPulseLength);
        bar = engine::Color::Lerp(BarColor[1], BarColor[2], p);
        back = engine::Color::Lerp(BackgroundColor[1], BackgroundColor[2], p);
    }
    SetImageColor(timeBarObject, bar);
    SetImageColor(frameObject, bar);
    SetImageColor(textBackgroundObject, bar);
    SetLabelColor(textObject, bar);
    SetImageColor(backgroundObject, back);
}

// The alarm sounds again every second while the warning is on and the bar runs.
void TimeBarController::advanceAlarmSound() {
    if (!isAlarm) {
        return;
    }
    alarmTime += World().DeltaTime();
    if (alarmTime >= AlarmSoundInterval) {
        PlayUiSound(UiSound::Alarm);
        alarmTime = 0.0f;
    }
}

void TimeBarController::AddTime(float value) {
    // Stops at 0, so with 3 seconds used a bonus of 5 cannot make the used time negative.
    updateTime = std::max(0.0f, updateTime - value);
    displayValue = TimeLeft();
    AddTimer = 1.0f;
    animationTimer = 0.0f;
    labelSlideDone = false;
    std::string label = "+";
    label += std::to_string(static_cast<std::int32_t>(std::floor(value)));
    SetLabelText(ComboTimeObject, label);
    placeAt(ComboTimeObject, endPosComboTimeObject);
    SetLabelColor(ComboTimeObject, comboColor());
    // Lets a bonus that lifts the time over the threshold end the alarm at once. As displayValue
    // already equals the time left, updateSlider redraws nothing, so number and fill are drawn
    // here.
    updateSlider();
    showNumber(displayValue);
    showFill(TimeLeft());
}

void TimeBarController::setColorLerpComboTimeText(bool alarm, float t) {
    // t counts down: 0.1 gives 0, 0.05 gives 0.5 and 0 gives 1. A frame that takes t below 0 is
    // held at 1, fully faded.
    const float u = std::min(1.0f, 1.0f - LabelSlideSpeed * t);
    const engine::Color from = alarm ? BarColor[1] : BarColor[0];
    engine::Color to = from;
    to.a = 0.0f;
    SetLabelColor(ComboTimeObject, engine::Color::Lerp(from, to, u));
    placeAt(ComboTimeObject, engine::Vec3::Lerp(startPosComboTimeObject, endPosComboTimeObject, u));
}

engine::Color TimeBarController::comboColor() const {
    return isAlarm ? BarColor[1] : BarColor[0];
}

void TimeBarController::showNumber(float value) {
    SetLabelText(textObject, std::to_string(static_cast<std::int32_t>(std::floor(value))));
}

void TimeBarController::showFill(float left) {
    // A goal of 0 or below shows an empty bar instead of dividing by it, and the clamp covers the
    // last second, when left is negative.
    const float fill = goalValue > 0 ? left / static_cast<float>(goalValue) : 0.0f;
    SetImageFill(timeBarObject, std::clamp(fill, 0.0f, 1.0f));
}

// Returns the time left plus one, floored, not the time used: 12.4 left gives 13.
std::int32_t TimeBarController::GetElapsedTime() const {
    return static_cast<std::int32_t>(std::floor(TimeLeft() + 1.0f));
}

// This and the readers below report what the scene objects hold, not the timer's fields.
std::string TimeBarController::ShownNumber() const {
    return LabelText(textObject);
}
float TimeBarController::ShownFill() const {
    return ImageFill(timeBarObject);
}
std::string TimeBarController::ComboLabelText() const {
    return LabelText(ComboTimeObject);
}
engine::Color TimeBarController::ComboLabelColor() const {
    return LabelColor(ComboTimeObject);
}
engine::Vec3 TimeBarController::ComboLabelPosition() const {
    return ComboTimeObject != nullptr ? ComboTimeObject->LocalPosition() : engine::Vec3{};
}

} // namespace zt
