#include "autotrace/TutorialLineArrowController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "presentation/PositionInfo.h"

#include <cmath>
#include <numbers>

namespace zt {

void TutorialLineArrowController::StartPlay(engine::Vec3 srcPos, engine::Vec3 dstPos) {
    startPosition = srcPos + engine::Vec3{-1.0f, -0.3f, 0.0f};
    endPosition = dstPos + engine::Vec3{0.0f, 0.15f, 0.0f};
    targetPosition = {endPosition.x, endPosition.y, -5.1f - PositionInfo::GetAdjust()};
    bezier = CubicBezier{startPosition, {1.5f, 0.0f, 0.0f}, {2.0f, -0.5f, 0.0f}, targetPosition};
    Object().SetWorldPosition(startPosition);
    oldPosition = startPosition;
    movingTime = 0.0f;
    running = true;
}

void TutorialLineArrowController::Update() {
    if (!running) {
        return;
    }
    if (!bezier) {
        platform::Log("Bezier is null");
        running = false;
        return;
    }
    const engine::Vec3 at = bezier->At(movingTime);
    Object().SetWorldPosition(at);
    const engine::Vec3 motion = at - oldPosition;
    // On the first frame the object has not moved yet, and atan2(0, 0) would give a false heading;
    // the old rotation stays instead.
    if (std::fabs(motion.x) + std::fabs(motion.y) > 1e-6f) {
        // The arrow's sprite points down its object's -y: turn that along the motion.
        const float degrees = std::atan2(motion.y, motion.x) * 180.0f / std::numbers::pi_v<float>;
        // Motion straight to the right gives 0 degrees, and the added 90 swings -y round to +x.
        Object().SetLocalEulerAngles({0.0f, 0.0f, degrees + 90.0f});
    }
    oldPosition = at;
    movingTime += Speed * World().DeltaTime();
    if (movingTime >= endTime) {
        running = false;
        Object().Destroy();
    }
}

} // namespace zt
