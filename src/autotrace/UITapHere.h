#pragma once

// The tap-here marker: a ring that grows and fades from the point it marks, optionally with a
// finger that presses as the ring grows. One pulse takes two thirds of a second, then the
// marker rests half a second and pulses again, for as long as its object is shown. Showing and
// hiding the object is the caller's; the Start… calls only place it and start the pulse.
//
// It serves the tutorials (pointing at a control or a cell) and the no-swipe hint over the
// board.
//
// Template type "UITapHere", properties:
//     "effect"       path of the ring's sprite below this object (default "Effect")
//     "finger"       path of the finger's sprite (default "Finger")
//     "effectColor"  the ring's colour at the start of a pulse (default white)

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <string>

namespace zt::engine {
class SceneObject;
}

namespace zt {

class UITapHere : public engine::Component {
public:
    static constexpr float speed = 1.5f;
    static constexpr float startSize = 0.05f;
    static constexpr float endSize = 0.5f;
    static constexpr float startFingerSize = 0.1f;
    static constexpr float endFingerSize = 0.07f;
    static constexpr float startAlpha = 1.0f;
    static constexpr float endAlpha = 0.0f;
    static constexpr float RestSeconds = 0.5f;

    // With the finger as it is (shown or hidden).
    void StartPlay(engine::Vec3 startPos);
    void StartPlayWithoutFinger(engine::Vec3 startPos);
    // The time bar's marker: the same as StartPlayWithoutFinger.
    void StartPlayWithoutFingerTimeValue(engine::Vec3 startPos);
    // The no-swipe hint: placed at (x, y, 0) and the finger's size left alone.
    void StartPlayWithoutFingerWhenNoFoundSwipe(engine::Vec3 startPos);

    // How far the ring grows (its end scale; endSize unless set): a marker beside a control's
    // words pulses short of them.
    void SetPulseEndSize(float size) { pulseEndSize = size; }
    float PulseEndSize() const { return pulseEndSize; }
    // Where the ring starts (startSize unless set): a ring round a piece starts at its rim, so
    // that it never covers the piece's number.
    void SetPulseStartSize(float size) { pulseStartSize = size; }
    float PulseStartSize() const { return pulseStartSize; }

    bool IsAnimating() const { return startAnimation; }
    engine::SceneObject* EffectObject() const { return effect; }
    engine::SceneObject* FingerObject() const { return finger; }
    engine::Color EffectColor() const { return effectColor; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    void begin(engine::Vec3 position, bool resetFinger);
    engine::Routine waitAndRestart();

    std::string effectPath = "Effect";
    std::string fingerPath = "Finger";
    engine::Color effectColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::SceneObject* effect = nullptr;
    engine::SceneObject* finger = nullptr;
    float pulseStartSize = startSize;
    float pulseEndSize = endSize;
    float updateTime = 0.0f;
    bool startAnimation = false;
    engine::RoutineHandle resting;
};

} // namespace zt
