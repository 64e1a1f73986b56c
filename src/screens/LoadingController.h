#pragma once

// The loading screen shown while the next scene loads: "Loading...", a row of circle images
// (the children of its part "Circles", in order) that turn about the screen axis, neighbours in
// opposite directions, and a bar that fills as the load goes. The shared angle advances once
// per circle per frame, 150 degrees per second each time, and starts over past 360.
//
// The load reports its progress coarsely (0, then 0.9 once ready, then 1), so the bar does
// not show the report as it is: its fill eases toward it, closing most of the gap in about
// half a second, and never goes back. It is full once the load is done. Without a load to
// follow (the screen shows a frame before the load begins) it stays empty.
//
// Template properties: "label" (the text's part, default "LoadingLabel"), "circles" (the
// parent of the circles, default "Circles"), "bar" (the filling image's part, default
// "ProgressBar/Fill", a horizontally filled image).

#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace zt::engine {
class Image;
class SceneLoad;
} // namespace zt::engine

namespace zt {

class LoadingController : public engine::Component {
public:
    static constexpr float DegreesPerSecond = 150.0f;
    // How fast the fill closes the gap to the reported progress, per second.
    static constexpr float FillEasingRate = 5.0f;

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

    // The load whose progress the bar shows from now on.
    void Follow(std::shared_ptr<const engine::SceneLoad> load);

    float Angle() const { return angle; }
    const std::vector<engine::SceneObject*>& Circles() const { return circles; }
    // The bar's fill, 0 (empty) to 1 (full).
    float Fill() const { return fill; }

private:
    void turnCircles();
    void advanceFill();

    std::string labelPath = "LoadingLabel";
    std::string circlesPath = "Circles";
    std::string barPath = "ProgressBar/Fill";
    std::vector<engine::SceneObject*> circles;
    engine::Image* bar = nullptr;
    std::shared_ptr<const engine::SceneLoad> load;
    float angle = 0.0f;
    float fill = 0.0f;
};

} // namespace zt
