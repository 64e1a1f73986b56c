#include "presentation/ElementController.h"

#include "board/Enumerations.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/DrawClip.h"
#include "presentation/IElementViewHost.h"
#include "presentation/PositionInfo.h"
#include "services/ThemeId.h"

#include <algorithm>

namespace zt {

namespace {
// How a cube sits when it is shown still, and the tilt every spinning piece turns under.
constexpr engine::Vec3 kStillCubeAngles{22.5f, 240.0f, 202.5f};
constexpr float kTiltX = 22.5f;
constexpr float kTiltZ = 202.5f;
// Where a collapsed view waits, out of sight above the board.
constexpr engine::Vec3 kParkedPosition{0.0f, 10.0f, 0.0f};

bool isCube(std::int32_t elementType) {
    return GetElementShape(elementType) == ElementShape::Cube;
}

// Far enough to pass every edge of the screen but the board's top.
constexpr float kBeyondTheScreen = 1000.0f;

// The board's top edge in the world: half a row above the centres of the top row.
float boardTopEdge() {
    return PositionInfo::GetPositionRowCol(1, 1).y + PositionInfo::DurationRow * 0.5f;
}
} // namespace

void ElementController::Awake() {
    boardEdge = Object().GetComponent<engine::DrawClip>();
    if (boardEdge == nullptr) {
        boardEdge = &Object().AddComponent<engine::DrawClip>();
    }
    boardEdge->SetEnabled(shouldMove);
}

void ElementController::Start() {
    dstDestroyPosition = {0.0f, 5.0f, 0.0f};
    updateTime = 0;
}

void ElementController::findParts() {
    // A flag, not a null check, ends the search, so a view without one of the parts does not
    // search again in each frame.
    if (!partsFound) {
        dot = Object().FindChild("Dot");
        cube = Object().FindChild("Cube");
        partsFound = true;
    }
}

void ElementController::startFall(CellPlace place) {
    const Point3 p = PositionInfo::GetPositionRowCol(place);
    goalPosition = {p.x, p.y, p.z};
    place.StampOn(Element);
    velocity = firstVelocity;
    lifeTime = kDefaultLifeTime;
    shouldDelete = false;
    dontRotate = false;
    shouldMove = true;
    if (boardEdge != nullptr) {
        // Taken at each fall: the board's place follows the screen's layout.
        boardEdge->min = {-kBeyondTheScreen, -kBeyondTheScreen};
        boardEdge->max = {kBeyondTheScreen, boardTopEdge()};
        boardEdge->SetEnabled(true);
    }
}

void ElementController::endFall() {
    shouldMove = false;
    // A piece at rest is never cut: a selected piece in the top row grows past the board's edge.
    if (boardEdge != nullptr) {
        boardEdge->SetEnabled(false);
    }
}

void ElementController::StartMoveToRow(int row, int col) {
    startFall(CellPlace::FromRow0Col0(row, col));
}

void ElementController::MoveToRow(int row, int col) {
    const CellPlace target = CellPlace::FromRow0Col0(row, col);
    if (Element.Row < target.row1()) {
        startFall(target);
    }
}

void ElementController::SetDestroyFlag(engine::Vec3 srcPosition, engine::Vec3 dstPosition) {
    srcDestroyPosition = srcPosition;
    dstDestroyPosition = dstPosition;
    // A finished collapse leaves this at 0, and Update skips the collapse at 0, so it must be
    // refilled.
    lifeTime = kDefaultLifeTime;
    // Every collapse slides from where the view stood: a pooled view collapses again and again.
    updateTime = 0;
    shouldDelete = true;
    shouldRotate = false;
    dontRotate = false;
    findParts();
    if (cube != nullptr) {
        cube->SetLocalEulerAngles(kStillCubeAngles);
    }
}

void ElementController::Park() {
    ResetDropSetting();
    // Both moves must be off, or the next Update would carry the view away from its waiting place.
    shouldDelete = false;
    Object().SetWorldPosition(kParkedPosition);
}

void ElementController::ResetDropSetting() {
    endFall();
    velocity = {};
    goalPosition = {0.0f, -20.0f, 0.0f};
}

void ElementController::Update() {
    const float dt = World().DeltaTime();
    if (shouldMove) {
        updateFall(dt);
    }
    updateSpin();
    if (shouldDelete && lifeTime > 0) {
        updateCollapse(dt);
    }
}

void ElementController::updateFall(float dt) {
    auto& self = Object();
    velocity += gravity * dt;
    const engine::Vec3 next = self.WorldPosition() + velocity * dt;
    if (next.y > goalPosition.y) {
        // Only downwards: the sideways part of the goal is settled by the snap.
        const engine::Vec3 current = self.WorldPosition();
        self.SetWorldPosition({current.x, next.y, current.z});
        return;
    }
    self.SetWorldPosition(goalPosition);
    endFall();
}

void ElementController::updateSpin() {
    shouldRotate = isCube(Element.ElementType);
    // Used directly as an angle, not as a rate. Without a Player the parts keep a fixed tilt.
    const float angle = Player != nullptr ? Player->RotationSpeed() : 0.0f;
    findParts();
    if (cube != nullptr) {
        if (dontRotate) {
            cube->SetLocalEulerAngles(kStillCubeAngles);
        } else if (shouldRotate) {
            cube->SetLocalEulerAngles({kTiltX, angle, kTiltZ});
        }
    }
    if (dot != nullptr && DotsSpin(themeId_)) {
        dot->SetLocalEulerAngles({kTiltX, 2.0f * angle, kTiltZ});
    }
}

void ElementController::updateCollapse(float dt) {
    lifeTime -= dt;
    // At 8 per second the slide is done after 0.125 seconds, so the view rests at its destination
    // for the remainder of its 0.2 seconds.
    updateTime += kDestroySpeed * dt;
    const float t = std::clamp(updateTime, 0.0f, 1.0f);
    const engine::Vec3 src = srcDestroyPosition;
    const engine::Vec3 dst = dstDestroyPosition;
    Object().SetWorldPosition({src.x + (dst.x - src.x) * t, src.y + (dst.y - src.y) * t, 0.0f});
    // Zero life stops further collapse steps; shouldDelete stays set until a fall, Park or the
    // setter clears it.
    if (lifeTime <= 0) {
        lifeTime = 0;
        Object().SetWorldPosition(kParkedPosition);
    }
}

} // namespace zt
