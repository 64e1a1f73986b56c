#pragma once

// The level bar of time mode: the points still missing to the next level, as a fill and a number.
// A path's points count down over one second after a one-second wait; a new level first shows a
// full bar and then counts down to what is missing after the points carried over.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "presentation/MissingPointsCounter.h"

#include <cstdint>
#include <string>

namespace zt {

class LevelBarController : public engine::Component {
public:
    enum class UpdateStatus : std::int32_t {
        Ready = 0,
        Waiting = 1,
        Updating = 2,
    };

    static constexpr float kStartDelay = 1.0f;

    void Initialize(std::int32_t restOfValue, std::int32_t goal);
    void SendPoints(std::int32_t points);
    void SetGoalLevelValue(std::int32_t goal, std::int32_t restOfValue);

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    engine::Routine waitAndStartUpdating();
    void showValue();
    void startUpdatingLater();

    std::string textPath = "Text";
    std::string barPath = "Bar";
    engine::SceneObject* textObject = nullptr;
    engine::SceneObject* levelBarObject = nullptr;

    MissingPointsCounter counter;
    std::int32_t tmpGoalValue = 0;
    UpdateStatus status = UpdateStatus::Ready;
    engine::RoutineHandle startUpdating;
};

} // namespace zt
