#pragma once

// The game's play controller as the automatic tracer's partner: the tracer reads the board and
// the level through it and traces with the very operations the touch input uses.

#include "autotrace/AutoTracePlayer.h"

namespace zt {

class PlayerData;

class PlayerDataTracePlayer final : public AutoTracePlayer {
public:
    explicit PlayerDataTracePlayer(PlayerData& player) : player(player) {}

    MatrixData& Matrix() override;
    const LevelController& LevelControl() override;
    bool BeginTouchScreen(int row, int col, std::int32_t elementType) override;
    bool MoveTouchScreen(int row, int col, std::int32_t elementType) override;
    void EndTouchScreen() override;
    void ResetTouchScreen(bool isCancel) override;
    void DisplayNextTutorialMessage() override;
    void SetSelectable(int row, int col) override;

private:
    PlayerData& player;
};

} // namespace zt
