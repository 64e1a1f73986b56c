#pragma once

// Playing the board from the keyboard. A cursor ring sits on one cell; the arrows (and the
// keypad's corners, for diagonals) move it. Space puts a finger down on the cursor's cell, and
// from then on the finger follows the cursor, so the trace grows exactly as it does under a
// real finger; Space again or Enter lifts it (the path resolves), Backspace steps back to the
// cell before the last (or, on the first cell, drops the trace), and the back key drops the
// trace before it pauses. The finger is the world's virtual finger, so every rule of a touch
// applies unchanged. The ring shows from the first key and hides when the mouse is used.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Math.h"

#include <optional>

namespace zt::engine {
class SceneObject;
}

namespace zt {

class PlayerData;

class KeyboardCursor : public engine::Component {
public:
    void Start() override;
    void Update() override;

    int Row() const { return row_; }
    int Col() const { return col_; }
    bool Tracing() const { return tracing_; }
    bool Visible() const;

private:
    // Steps of a lift that must land outside the board: move there, then lift.
    enum class Drop { None, MoveAway, Lift };

    PlayerData* player();
    void moveBy(int rows, int cols);
    void moveTo(int row, int col);
    void press();
    void lift();
    void stepBack();
    void show(bool visible);
    engine::Vec2 screenPointOf(int row, int col) const;
    engine::Vec3 worldPointOf(int row, int col) const;

    engine::Handle<PlayerData> player_;
    engine::SceneObject* ring_ = nullptr;
    int row_ = 4;
    int col_ = 3;
    bool tracing_ = false;
    Drop drop_ = Drop::None;
};

} // namespace zt
