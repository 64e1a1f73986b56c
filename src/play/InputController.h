#pragma once

// Turns the one touch of the player into a trace on the board. A small tap state machine
// advances on whether the touch is held; a touch that goes down on a piece starts a trace
// there, moving extends it (or steps back) through neighbouring pieces while a line is drawn
// through the traced pieces to the finger, and lifting hands the trace to the turn resolution,
// or drops it when the finger left the board area. While the remove-element item is active the
// same machine selects one piece instead.
//
// The machine steps once for every place the finger rests at: a frame without touch samples is
// one rest where the touch stands; otherwise each sample is one, and a move between two
// samples also rests in every cell whose hit area the straight way between them crosses, in
// order (play/FingerSlide.h), so a quick finger loses no piece.
//
// It keeps its own copy of the game status, set by every status broadcast (and by itself
// after a removal), and reads the board only through the PlayerData operations.

#include "board/ElementData.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "presentation/IReceiveGameStatus.h"

#include <vector>

namespace zt::engine {
class Camera;
class LineRenderer;
} // namespace zt::engine

namespace zt {

class ColorTable;
class ElementObjectsPool;
class PlayerData;

class InputController : public engine::Component, public IReceiveGameStatus {
public:
    enum class Step : int { None = -1, Idle = 0, BeginTap = 1, MoveTap = 2, EndTap = 3, Num = 4 };

    // The board area a release must lie in to resolve the trace, world units, bounds included.
    static constexpr float ReleaseMinX = -3.0f;
    static constexpr float ReleaseMaxX = 3.0f;
    static constexpr float ReleaseMinY = -4.2f;
    static constexpr float ReleaseMaxY = 2.8f;

    // The tap state machine: the step after `step` when the touch is (not) held now.
    static Step NextStep(Step step, bool held);
    static bool IsInReleaseArea(engine::Vec3 worldPoint);

    void Start() override;
    void Update() override;
    void OnReceiveGameStatus(GameStatus status) override;

    // Set by the play controller when it creates the input.
    PlayerData* Player = nullptr;
    ElementObjectsPool* ElementPool = nullptr;
    ColorTable* ColorInfo = nullptr;
    zt::GameStatus GameStatus = zt::GameStatus::Playing;

    // Forgets the touch start and empties the drawn line.
    void ClearLine();
    // The world point under a screen point, on the board's plane.
    void GetLineMousePosition(engine::Vec3& linePosition, engine::Vec2 screenPosition) const;

    Step CurrentStep() const { return step; }
    bool IsTapStart() const { return isTapStart; }
    const std::vector<engine::Vec3>& LinePositions() const { return LinePositionsList; }

private:
    // Points go by reference: the browser build's compiler (with tail calls on) frees a point
    // passed on by value in a tail call before the callee reads it.
    // Whether the machine runs under the current status (it waits otherwise).
    bool follows() const;
    void follow(const engine::TouchSample& sample);
    void slideTo(const engine::Vec3& point);
    // One step of the machine with the finger at a world point.
    void rest(bool held, const engine::Vec3& point);
    void playingStep();
    void removalStep();
    bool addBeginLinePosition();
    void addMoveLinePosition();
    void addMoveLinePositionForRemoveElement();
    void rebuildLine(const engine::Vec3& fingerPoint);
    void drawLine();
    void endRemoval();

    Step step = Step::None;
    ElementData selectedElement;
    engine::Vec3 beginLinePosition;
    std::vector<engine::Vec3> LinePositionsList;
    bool isTapStart = false;
    engine::Vec3 finger;     // the world point of the rest being stepped
    engine::Vec3 lastFinger; // where the finger was at the last rest, for the next slide
    engine::Handle<engine::Camera> mainCamera;
    engine::LineRenderer* line = nullptr;
    engine::Handle<engine::SceneObject> gameControllerObject;
};

} // namespace zt
