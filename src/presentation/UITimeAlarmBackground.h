#pragma once

// The time bar's background while little time is left: it pulses between the normal colour and
// the halfway mix with the alarm colour, once a second. The time bar switches it on and off.

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace zt {

class UITimeAlarmBackground : public engine::Component {
public:
    void StartAlarm();
    // Ends the pulse and puts the normal colour back at once.
    void StopAlarm();
    bool IsAlarm() const { return isAlarm; }

    // Weight of the alarm colour at a running time: rises from 0 to 0.5 and back within a second.
    static float PulseWeight(float time);

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    void applyColor(engine::Color color);

    std::string backgroundPath;
    engine::SceneObject* background = nullptr;
    // Entry 0 the normal colour, entry 1 the alarm colour.
    std::vector<engine::Color> BackgroundColor;
    bool isAlarm = false;
    float alarmTime = 0;
};

} // namespace zt
