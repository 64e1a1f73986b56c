#pragma once

// The behaviour of one piece view: it falls into its cell, spins when it is a cube, and collapses
// towards the end of a resolved path.
//
// Fall: a view falls only downwards, under gravity from a small initial speed, and snaps exactly
// onto its cell when it reaches or passes the cell's height (sideways differences are settled by
// the snap). Collapse: for 0.2 seconds the view slides from where it stood towards the path's
// last piece, then it is parked above the board. The pool may hand the view out again while it
// collapses; starting a fall ends the collapse.
//
// While it falls, the view is drawn only below the board's top edge: a piece refilled above the
// board slides out from behind that edge, as if from a slot, instead of passing over the goal
// rings and the messages above the board. A view at rest is never clipped, so a selected piece
// of the top row may grow past the edge.
//
// Rows and columns given to the fall operations are 0-based grid indices; the `Element` copy
// keeps the 1-based numbers of the cell records.

#include "board/CellPlace.h"
#include "board/ElementData.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>

namespace zt::engine {
class DrawClip;
}

namespace zt {

class IElementViewHost;

class ElementController : public engine::Component {
public:
    static constexpr float kDefaultLifeTime = 0.2f;
    static constexpr float kDestroySpeed = 8.0f;

    // The game the view belongs to (the spin angle), and a copy of its cell. After the view is
    // made only the copy's row and column change (falls) and its type (a dot becoming a cube).
    IElementViewHost* Player = nullptr;
    ElementData Element;

    void ThemeId(std::int32_t themeId) { themeId_ = themeId; }

    // Fall to the grid cell (row, col) from wherever the view is now.
    void StartMoveToRow(int row, int col);
    // The same, but only when the view's row is above the target row.
    void MoveToRow(int row, int col);
    // Start the collapse from srcPosition towards dstPosition.
    void SetDestroyFlag(engine::Vec3 srcPosition, engine::Vec3 dstPosition);

    void ResetDropSetting();
    // Stops every move and waits out of sight above the board, as a collapsed view does.
    void Park();

    bool ShouldDelete() const { return shouldDelete; }
    void ShouldDelete(bool value) { shouldDelete = value; }
    bool DontRotate() const { return dontRotate; }
    void DontRotate(bool value) { dontRotate = value; }
    bool ShouldMove() const { return shouldMove; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void endFall();
    void startFall(CellPlace place);
    void updateFall(float deltaTime);
    void updateSpin();
    void updateCollapse(float deltaTime);
    void findParts();

    // The turning parts; a view keeps its children for its whole life.
    engine::SceneObject* dot = nullptr;
    engine::SceneObject* cube = nullptr;
    bool partsFound = false;
    // On the view's own object, so it lives as long as this controller.
    engine::DrawClip* boardEdge = nullptr;

    std::int32_t themeId_ = 0;

    bool shouldMove = false;
    engine::Vec3 velocity{};
    engine::Vec3 gravity{0.0f, -70.0f, 0.0f};
    engine::Vec3 firstVelocity{0.0f, -10.0f, 0.0f};
    engine::Vec3 goalPosition{0.0f, -20.0f, 0.0f};

    bool shouldRotate = false;
    bool dontRotate = false;

    bool shouldDelete = false;
    engine::Vec3 srcDestroyPosition{};
    engine::Vec3 dstDestroyPosition{};
    float lifeTime = kDefaultLifeTime;
    float updateTime = 0;
};

} // namespace zt
