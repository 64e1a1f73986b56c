#pragma once

// What the automatic tracer needs from the play controller of its game: the board and the
// level progression it chooses from, and the same trace operations the touch input uses, so an
// automatic move is traced, scored and resolved exactly like a finger's.
//
// The game's PlayerData is handed over wrapped in this interface (play/PlayerDataTracePlayer.h);
// a test can hand over its own.

#include <cstdint>

namespace zt {

class LevelController;
class MatrixData;

class AutoTracePlayer {
public:
    virtual ~AutoTracePlayer() = default;

    virtual MatrixData& Matrix() = 0;
    virtual const LevelController& LevelControl() = 0;

    // The touch input's trace operations, rows and columns 1-based.
    virtual bool BeginTouchScreen(int row, int col, std::int32_t elementType) = 0;
    virtual bool MoveTouchScreen(int row, int col, std::int32_t elementType) = 0;
    virtual void EndTouchScreen() = 0;
    // Drops the trace in progress without resolving it.
    virtual void ResetTouchScreen(bool isCancel) = 0;

    // The tutorial's next message, once its example path has been drawn.
    virtual void DisplayNextTutorialMessage() = 0;
    // Where a valid path starts (the tap-here hint points there).
    virtual void SetSelectable(int row, int col) = 0;
};

} // namespace zt
