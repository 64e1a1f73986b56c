/*
 * Turns the running game into plain JSON values that can be compared between runs; without a
 * PlayerData in the world the result is null.
 */
#include "play/GameStateDescription.h"

#include "engine/World.h"
#include "platform/Json.h"
#include "play/PlayerData.h"
#include "play/TimeBarController.h"

#include <cmath>

namespace zt {

platform::Json DescribeGameInPlay(const engine::World& world) {
    PlayerData* player = world.FindComponent<PlayerData>();
    if (player == nullptr) {
        return nullptr;
    }
    platform::Json game;
    game["playTypeMode"] = ToInt(player->GetPlayTypeMode());
    game["status"] = ToInt(player->GetGameStatus());
    game["score"] = player->CurrentScore();
    game["level"] = player->LevelControl().CurrentLevelCount();
    game["moves"] = player->LevelControl().MovesCount();
    // Only a game with a time bar gets this key. The time is rounded to whole hundredths: 12.34
    // becomes 1234.
    if (const TimeBarController* timeBar = player->GetTimeBarController()) {
        // Hundredths are plenty to tell two runs apart and print the same on every machine.
        game["timeLeft"] = std::lround(timeBar->TimeLeft() * 100.0f);
    }
    platform::Json board = platform::Json::array();
    MatrixData& matrix = player->Matrix();
    // Cells are counted from 1 and written row by row as pairs of type and points, so a cell's
    // place in the array tells its row and column.
    for (int row = 1; row <= RowMax; ++row) {
        for (int col = 1; col <= ColMax; ++col) {
            board.push_back({matrix.GetElementType(row, col), matrix.GetPoints(row, col)});
        }
    }
    game["board"] = std::move(board);
    return game;
}

} // namespace zt
