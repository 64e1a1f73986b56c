#include "play/InputController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/LineRenderer.h"
#include "platform/Log.h"
#include "play/FingerSlide.h"
#include "play/PlayerData.h"
#include "presentation/ColorTable.h"
#include "presentation/PositionInfo.h"

namespace zt {

// Moves on one step per call. From Idle, the frames held, held, held, released, released give
// BeginTap, MoveTap, MoveTap, EndTap, Idle. EndTap goes to Idle even if the touch is held again,
// so a quick new press begins one frame later.
InputController::Step InputController::NextStep(Step step, bool held) {
    switch (step) {
    case Step::None:
        return Step::Idle;
    case Step::Idle:
        return held ? Step::BeginTap : Step::Idle;
    case Step::BeginTap:
    case Step::MoveTap:
        return held ? Step::MoveTap : Step::EndTap;
    case Step::EndTap:
    case Step::Num:
        return Step::Idle;
    }
    return Step::Idle;
}

bool InputController::IsInReleaseArea(engine::Vec3 p) {
    return p.x >= ReleaseMinX && p.x <= ReleaseMaxX && p.y >= ReleaseMinY && p.y <= ReleaseMaxY;
}

void InputController::Start() {
    if (engine::SceneObject* object = World().FindWithTag("GameController")) {
        gameControllerObject = MakeHandle(*object);
    }
    if (engine::Camera* camera = engine::Camera::Main(World())) {
        mainCamera = MakeHandle(*camera);
    } else {
        platform::Log(
            "InputController: no camera tagged MainCamera; touches are taken as world points");
    }
    line = Object().GetComponentInChildren<engine::LineRenderer>(true);
    if (line == nullptr) {
        platform::Log("InputController: no line renderer; the trace line is not drawn");
    }
    LinePositionsList.clear();
    selectedElement.ClearData();
    isTapStart = false;
    drawLine();
}

void InputController::OnReceiveGameStatus(zt::GameStatus status) {
    GameStatus = status;
    if (Player == nullptr) {
        return;
    }
    if (status == zt::GameStatus::Playing) {
        Player->SetElementsSizeSelected(PlayerData::ElementSizeSelected);
    } else if (status == zt::GameStatus::ItemRemoveElement) {
        Player->SetElementsSizeSelected(PlayerData::ElementSizeItemRemoveElement);
    }
}

bool InputController::follows() const {
    switch (GameStatus) {
    case zt::GameStatus::Playing:
    case zt::GameStatus::ItemRemoveElement:
        return true;
    case zt::GameStatus::LevelUp:
        // Time mode goes on tracing while the level-up window shows; moves mode waits for it.
        return Player->IsTimeMode();
    default:
        return false;
    }
}

void InputController::Update() {
    if (Player == nullptr) {
        return;
    }
    const engine::TouchState& touch = World().Input();
    if (!follows()) {
        // The machine waits where it is; when it goes on, the finger's way starts from here.
        GetLineMousePosition(lastFinger, touch.position);
        return;
    }
    if (touch.samples.empty()) {
        engine::Vec3 point;
        GetLineMousePosition(point, touch.position);
        rest(touch.held, point);
        return;
    }
    for (const engine::TouchSample& sample : touch.samples) {
        follow(sample);
        if (!follows()) {
            break; // a lift that ended the trace changed the status: the rest of the frame waits
        }
    }
}

void InputController::follow(const engine::TouchSample& sample) {
    engine::Vec3 point;
    GetLineMousePosition(point, sample.position);
    switch (sample.kind) {
    case engine::TouchSample::Kind::Down:
        if (step == Step::EndTap) {
            step = Step::Idle; // the touch before lifted this frame; this one is new
        }
        rest(true, point);
        break;
    case engine::TouchSample::Kind::Move:
        slideTo(point);
        break;
    case engine::TouchSample::Kind::Up:
        if (point != lastFinger) {
            slideTo(point);
        }
        rest(false, point);
        break;
    }
}

void InputController::slideTo(const engine::Vec3& point) {
    // The keyboard's finger is set down a cell at a time, and its way off the board to drop a
    // trace is a jump, not a slide over the cells between.
    if (!World().TouchIsVirtual()) {
        for (const Point3 crossed :
             CellsCrossedBySlide({lastFinger.x, lastFinger.y, 0.0f}, {point.x, point.y, 0.0f})) {
            rest(true, {crossed.x, crossed.y, 0.0f});
            if (!follows()) {
                return;
            }
        }
    }
    rest(true, point);
}

void InputController::rest(bool held, const engine::Vec3& point) {
    finger = point;
    lastFinger = point;
    step = NextStep(step, held);
    if (GameStatus == zt::GameStatus::ItemRemoveElement) {
        removalStep();
    } else {
        playingStep();
    }
}

void InputController::playingStep() {
    switch (step) {
    case Step::BeginTap:
        isTapStart = addBeginLinePosition();
        if (!isTapStart) {
            step = Step::Idle; // tried again next frame while the touch is held
        }
        break;
    case Step::MoveTap:
        LinePositionsList.clear();
        drawLine();
        addMoveLinePosition();
        break;
    case Step::EndTap:
        if (!IsInReleaseArea(finger)) {
            Player->ResetTouchScreen(true);
        } else {
            Player->EndTouchScreen();
        }
        ClearLine();
        break;
    default:
        break;
    }
}

void InputController::removalStep() {
    switch (step) {
    case Step::BeginTap:
        isTapStart = addBeginLinePosition();
        if (!isTapStart) {
            step = Step::Idle;
        }
        break;
    case Step::MoveTap:
        addMoveLinePositionForRemoveElement();
        if (!isTapStart) {
            step = Step::Idle;
        }
        break;
    case Step::EndTap:
        if (!IsInReleaseArea(finger)) {
            Player->ResetTouchScreen(true);
        } else {
            Player->EndTouchScreenForItemRemoveElement();
            endRemoval();
        }
        selectedElement.ClearData();
        LinePositionsList.clear();
        isTapStart = false;
        break;
    default:
        break;
    }
}

void InputController::endRemoval() {
    GameStatus = zt::GameStatus::Playing;
    if (engine::SceneObject* object = gameControllerObject.Get()) {
        object->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, zt::GameStatus::Playing);
    }
}

bool InputController::addBeginLinePosition() {
    // A press on a button of the interface is the button's, also when it slides onto the board.
    if (engine::Canvas::TouchOnInterface(World())) {
        return false;
    }
    beginLinePosition = finger;
    ElementData* element = nullptr;
    engine::Vec3 elementPosition;
    if (!Player->GetElementData(element, elementPosition, beginLinePosition,
                                Player->Matrix().Element)) {
        return false;
    }
    beginLinePosition = elementPosition;
    selectedElement = *element;
    return Player->BeginTouchScreen(element->Row, element->Col, element->ElementType);
}

void InputController::addMoveLinePosition() {
    ElementData* element = nullptr;
    engine::Vec3 elementPosition;
    // A dot and a cube of one colour are different types: a trace keeps to its exact type.
    if (Player->GetElementData(element, elementPosition, finger, Player->Matrix().Element) &&
        element->ElementType == selectedElement.ElementType) {
        Player->MoveTouchScreen(element->Row, element->Col, element->ElementType);
    }
    rebuildLine(finger);
}

void InputController::addMoveLinePositionForRemoveElement() {
    ElementData* element = nullptr;
    engine::Vec3 elementPosition;
    if (!Player->GetElementData(element, elementPosition, finger, Player->Matrix().Element)) {
        return;
    }
    if (element->Row == selectedElement.Row && element->Col == selectedElement.Col) {
        return;
    }
    Player->ResetTouchScreen(true);
    selectedElement.ClearData();
    LinePositionsList.clear();
    isTapStart = addBeginLinePosition();
}

void InputController::rebuildLine(const engine::Vec3& fingerPoint) {
    LinePositionsList.clear();
    for (const ElementData* traced : Player->GetTracedList()) {
        const Point3 p = PositionInfo::GetPositionRowCol(traced->Row, traced->Col);
        LinePositionsList.push_back({p.x, p.y, p.z});
    }
    LinePositionsList.push_back(fingerPoint);
    drawLine();
}

void InputController::drawLine() {
    if (line == nullptr) {
        return;
    }
    line->positions =
        LinePositionsList.size() > 1 ? LinePositionsList : std::vector<engine::Vec3>{};
    if (ColorInfo != nullptr) {
        // The line in the path's own colour reads at a glance over the paler traced pieces; the
        // theme's line colour is its glow, at the template's strength.
        const auto type = zt::ColorInfo::GetColorType(selectedElement.ElementType);
        const engine::MaterialRef& piece = ColorInfo->GetElementNormal(type);
        engine::Color color = piece != nullptr ? piece->Shown() : ColorInfo->GetLine(type);
        color.a = 1.0f;
        line->startColor = color;
        line->endColor = color;
        const engine::Color glow = ColorInfo->GetLine(type);
        line->glowColor = {glow.r, glow.g, glow.b, line->glowColor.a};
    }
}

void InputController::ClearLine() {
    selectedElement.ClearData();
    LinePositionsList.clear();
    drawLine();
    isTapStart = false;
}

void InputController::GetLineMousePosition(engine::Vec3& linePosition,
                                           engine::Vec2 screenPosition) const {
    if (const engine::Camera* camera = mainCamera.Get()) {
        // The board's plane lies as deep as the camera stands from it now: the game places the
        // camera for the screen's shape after this controller may have started.
        const float depth = -camera->Object().LocalPosition().z;
        linePosition = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
    } else {
        linePosition = {screenPosition.x, screenPosition.y, 0.0f};
    }
    linePosition.z = 0.0f;
}

} // namespace zt
