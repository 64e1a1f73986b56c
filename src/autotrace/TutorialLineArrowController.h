#pragma once

// One flight of the tutorial's line arrow: the arrow leaves a point near the path score, bends
// out along a cubic curve and lands at a goal label, drawing its trail (the TrailRenderer on the
// same object) behind it; at the end of the curve (parameter 1.03) it removes itself. The
// tutorial starts a new flight every 1.5 seconds while its repeat runs.
//
// Template type "TutorialLineArrowController"; no properties.

#include "engine/Component.h"
#include "engine/Math.h"
#include "presentation/Bezier.h"

#include <optional>

namespace zt {

class TutorialLineArrowController : public engine::Component {
public:
    static constexpr float endTime = 1.03f;
    static constexpr float Speed = 1.5f;

    void StartPlay(engine::Vec3 srcPos, engine::Vec3 dstPos);

    engine::Vec3 StartPosition() const { return startPosition; }
    engine::Vec3 EndPosition() const { return endPosition; }
    engine::Vec3 TargetPosition() const { return targetPosition; }
    const std::optional<CubicBezier>& Curve() const { return bezier; }

    void Update() override;

private:
    std::optional<CubicBezier> bezier;
    float movingTime = 0.0f;
    bool running = false;
    engine::Vec3 startPosition;
    engine::Vec3 endPosition;
    engine::Vec3 targetPosition;
    engine::Vec3 oldPosition;
};

} // namespace zt
