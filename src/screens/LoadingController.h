#pragma once

// The loading screen shown while the next scene loads: "Loading..." and a row of circle images
// (the children of its part "Circles", in order) that turn about the screen axis, neighbours in
// opposite directions. The shared angle advances once per circle per frame, 150 degrees per
// second each time, and starts over past 360.
//
// Template properties: "label" (the text's part, default "LoadingLabel"), "circles" (the
// parent of the circles, default "Circles").

#include "engine/Component.h"

#include <string>
#include <vector>

namespace zt {

class LoadingController : public engine::Component {
public:
    static constexpr float DegreesPerSecond = 150.0f;

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

    float Angle() const { return angle; }
    const std::vector<engine::SceneObject*>& Circles() const { return circles; }

private:
    std::string labelPath = "LoadingLabel";
    std::string circlesPath = "Circles";
    std::vector<engine::SceneObject*> circles;
    float angle = 0.0f;
};

} // namespace zt
