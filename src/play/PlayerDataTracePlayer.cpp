#include "play/PlayerDataTracePlayer.h"

#include "play/PlayerData.h"

namespace zt {

MatrixData& PlayerDataTracePlayer::Matrix() {
    return player.Matrix();
}

const LevelController& PlayerDataTracePlayer::LevelControl() {
    return player.LevelControl();
}

bool PlayerDataTracePlayer::BeginTouchScreen(int row, int col, std::int32_t elementType) {
    return player.BeginTouchScreen(row, col, elementType);
}

bool PlayerDataTracePlayer::MoveTouchScreen(int row, int col, std::int32_t elementType) {
    return player.MoveTouchScreen(row, col, elementType);
}

void PlayerDataTracePlayer::EndTouchScreen() {
    player.EndTouchScreen();
}

void PlayerDataTracePlayer::ResetTouchScreen(bool isCancel) {
    player.ResetTouchScreen(isCancel);
}

void PlayerDataTracePlayer::DisplayNextTutorialMessage() {
    player.DisplayNextTutorialMessage();
}

void PlayerDataTracePlayer::SetSelectable(int row, int col) {
    player.SetSelectable(row, col);
}

} // namespace zt
