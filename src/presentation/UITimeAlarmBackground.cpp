/*
 * Tints an image back and forth between two colours while the alarm is on. Configure may fill the
 * colour list and Awake tops it up to two entries; StopAlarm and Update index entries 0 and 1
 * unchecked, so Awake has to run before them.
 */
#include "presentation/UITimeAlarmBackground.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/SceneParts.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace zt {

namespace {
constexpr std::string_view kWho = "UITimeAlarmBackground";
constexpr float kPulseTop = 0.5f;
} // namespace

float UITimeAlarmBackground::PulseWeight(float time) {
    // Ping-pong between 0 and 0.5: up in half a second, down in the next.
    const float period = 2.0f * kPulseTop;
    // A time of 0.7 is past the top and gives 1.0 - 0.7 = 0.3; 1.25 wraps to 0.25 and is returned
    // as it is.
    const float phase = std::fmod(std::fabs(time), period);
    return phase <= kPulseTop ? phase : period - phase;
}

void UITimeAlarmBackground::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "background", backgroundPath, kWho);
    if (const auto it = properties.find("BackgroundColor");
        it != properties.end() && it->is_array()) {
        // The list replaces earlier colours. An entry that doesn't parse is dropped and later ones
        // move up, so entry 1 can become the normal colour.
        BackgroundColor.clear();
        for (const auto& entry : *it) {
            engine::Color c;
            if (engine::ParseColor(entry, c)) {
                BackgroundColor.push_back(c);
            }
        }
    }
}

void UITimeAlarmBackground::Awake() {
    background = FindPart(Object(), backgroundPath, kWho);
    // Two entries are needed to pulse; a template that gives fewer pulses to itself.
    const engine::Color normal =
        BackgroundColor.empty() ? ImageColor(background) : BackgroundColor.front();
    // normal is a copy, because push_back may move the storage that front() refers to.
    while (BackgroundColor.size() < 2) {
        BackgroundColor.push_back(normal);
    }
}

// Resetting the time begins the pulse at weight 0, the normal colour; a call while the alarm is on
// restarts it.
void UITimeAlarmBackground::StartAlarm() {
    isAlarm = true;
    alarmTime = 0;
}

void UITimeAlarmBackground::StopAlarm() {
    isAlarm = false;
    applyColor(BackgroundColor[0]);
}

void UITimeAlarmBackground::Update() {
    if (!isAlarm) {
        return;
    }
    alarmTime += World().DeltaTime();
    applyColor(engine::Color::Lerp(BackgroundColor[0], BackgroundColor[1], PulseWeight(alarmTime)));
}

void UITimeAlarmBackground::applyColor(engine::Color color) {
    SetImageColor(background, color);
}

} // namespace zt
