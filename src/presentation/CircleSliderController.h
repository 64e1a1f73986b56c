#pragma once

// The goal slider of one colour (moves modes, one per colour): a ring filled by the share of the
// colour's goal still missing, with the missing points as its number.
//
// After a path, SendPoints credits the points and returns how long the display will take; the
// display waits one second, then counts down from the value before the path to the value after
// it in (share of the goal) seconds. It never goes below 0 and never counts back up within a
// level. The caller times the level-up from the returned seconds.
//
// A met goal shows a tick in place of its number: when the count-down reaches 0 the tick pops
// up with a small burst (FinishedGoalMark); a new level brings the number back.
//
// The template's parts are the children "Text" (label), "Slider" (radially filled image),
// "Background" and "Sign" (images), and "Done" (the finished goal's mark). Sliders stand 100 units
// apart on their canvas, so the canvas that holds the four of them scales its units to fit them
// across the board.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "presentation/MissingPointsCounter.h"

#include <cstdint>

namespace zt {

class FinishedGoalMark;

class CircleSliderController : public engine::Component {
public:
    enum class UpdateStatus : std::int32_t {
        Ready = 0,    // idle
        Waiting = 1,  // (never entered)
        Updating = 2, // counting down
    };

    // The wait between a path and the start of its count-down.
    static constexpr float kStartDelay = 1.0f;

    // Colour idx (ColorInfo::ColorType value); `restOfValue` missing out of `goal`.
    void Initialize(std::int32_t restOfValue, std::int32_t goal, std::int32_t idx);
    // Text, ring and background colours (the background at alpha 0.3), and the colour-blind
    // sign of the colour.
    void SetColor(engine::Color textColor, engine::Color sliderColor, engine::Color backgroundColor,
                  engine::Color signColor, std::int32_t colorType);
    void SetSign(bool showSign);
    bool ShowSign() const { return showSign; }
    void ShowSign(bool value) { showSign = value; }

    // Credits a path's points; returns the seconds the count-down will take once it starts
    // (0.1 when nothing is left to count).
    float SendPoints(std::int32_t points);
    // A new level: the whole goal missing, nothing counting.
    void SetGoalValue(std::int32_t goal);
    engine::Vec3 GetWorldPosition() const;

    UpdateStatus Status() const { return status; }
    // The missing points now shown.
    float DisplayValue() const { return counter.displayValue; }
    // Whether the goal shows as met (the tick instead of the number).
    bool ShowsFinished() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine waitAndStartUpdating();
    // `celebrate`: the goal was met just now, in front of the player.
    void showValue(bool celebrate = false);

    engine::SceneObject* textObject = nullptr;
    engine::SceneObject* sliderObject = nullptr;
    engine::SceneObject* backgroudImageObject = nullptr;
    engine::SceneObject* signObject = nullptr;
    FinishedGoalMark* doneMark = nullptr;

    bool showSign = false;
    std::int32_t sliderType = 0;
    MissingPointsCounter counter;
    float updateSpeed = 1.0f;
    UpdateStatus status = UpdateStatus::Ready;
    engine::RoutineHandle startUpdating;
};

} // namespace zt
