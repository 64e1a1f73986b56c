#pragma once

// The 60-second bar of time mode. While it runs it counts the time down, shows the whole
// seconds left and a fill proportional to the time left, warns during the last 10 seconds
// (colour pulse, alarm background, alarm sound every second), shows bonus seconds as a small
// "+N" label that slides out from the number and fades back, and reports the end.
//
// It does not decide when it runs: the play controller starts and stops it on status changes
// and on touch, and reads IsEnd each frame. The number counts 60, 59, ..., 1, then 0 during the
// last second; the end comes one second after the number reaches 0.
//
// Template properties: "BarColor" and "BackgroundColor", three colours each ([0] normal, [1] and
// [2] the two ends of the warning pulse), and the names of its parts: "text" (the number,
// default "TimeText"), "bar" (the fill, "TimeBar"), "background" ("Background"), "frame"
// ("Frame"), "textBackground" ("TextBackground") and "comboTime" (the bonus label, "ComboTime").

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <array>
#include <cstdint>
#include <string>

namespace zt {

class UITimeAlarmBackground;

class TimeBarController : public engine::Component {
public:
    static constexpr float AlarmThreshold = 10.0f;
    // How far right of the number the bonus label comes to rest.
    static constexpr float ComboLabelOffset = 95.0f;

    // Sets up the bar with `rest` seconds left out of `goal`.
    void Initialize(float rest, std::int32_t goal);
    // Bonus seconds; the time left never exceeds the full time.
    void AddTime(float value);
    // The number the bar shows: floor(time left + 1).
    std::int32_t GetElapsedTime() const;
    bool IsEnd() const { return isEnd; }
    bool IsStarted() const { return isStarted; }
    bool IsAlarm() const { return isAlarm; }
    void TimeBarStart() { isStarted = true; }
    void TimeBarStop() { isStarted = false; }
    void TimeBarStopForTutorial() { isStarted = false; }

    float TimeLeft() const { return static_cast<float>(goalValue) - updateTime; }
    float DisplayValue() const { return displayValue; }
    std::string ShownNumber() const;
    float ShownFill() const;
    std::string ComboLabelText() const;
    engine::Color ComboLabelColor() const;
    engine::Vec3 ComboLabelPosition() const;

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    void updateSlider();
    void SetAlarm(bool on);
    void changeTimeBarColor(bool alarm);
    void advanceAlarmSound();
    void setColorLerpComboTimeText(bool alarm, float t);
    void showNumber(float value);
    void showFill(float left);
    engine::Color comboColor() const;

    std::int32_t goalValue = 60;
    float updateTime = 0.0f;
    float displayValue = 0.0f;
    bool isStarted = false;
    bool isEnd = false;
    bool isAlarm = false;
    float alarmTime = 0.0f;
    float AddTimer = 0.0f;
    float animationTimer = 0.0f;
    bool labelSlideDone = true;
    engine::Vec3 startPosComboTimeObject;
    engine::Vec3 endPosComboTimeObject;
    std::int32_t startValue = 0;

    std::array<engine::Color, 3> BarColor{engine::Color{1, 1, 1, 1},
                                          engine::Color{1, 0.3f, 0.3f, 1},
                                          engine::Color{1, 0.8f, 0.2f, 1}};
    std::array<engine::Color, 3> BackgroundColor{engine::Color{0.2f, 0.2f, 0.2f, 1},
                                                 engine::Color{0.5f, 0.1f, 0.1f, 1},
                                                 engine::Color{0.3f, 0.1f, 0.1f, 1}};
    std::string textPath = "TimeText";
    std::string barPath = "TimeBar";
    std::string backgroundPath = "Background";
    std::string framePath = "Frame";
    std::string textBackgroundPath = "TextBackground";
    std::string comboTimePath = "ComboTime";

    engine::SceneObject* textObject = nullptr;
    engine::SceneObject* timeBarObject = nullptr;
    engine::SceneObject* backgroundObject = nullptr;
    engine::SceneObject* frameObject = nullptr;
    engine::SceneObject* textBackgroundObject = nullptr;
    engine::SceneObject* ComboTimeObject = nullptr;
    UITimeAlarmBackground* alarmBackground = nullptr;
};

} // namespace zt
