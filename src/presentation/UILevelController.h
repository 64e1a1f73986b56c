#pragma once

// The level number of the play interface; a new level shows on the frame after it is set.

#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace zt {

class UILevelController : public engine::Component {
public:
    void SetGoalValue(std::int32_t goal);

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    std::string textPath;
    engine::SceneObject* textObject = nullptr;
    std::int32_t goalValue = 0;
    bool isFinished = true;
};

} // namespace zt
