#pragma once

// What the game-over sequence hands to the game-over screen, gathered in one record so that
// the screen can be replaced without touching the play controller.

#include "board/Vocabulary.h"

#include <array>
#include <cstdint>
#include <string>

namespace zt {

class PlayerData;

struct GameOverResults {
    std::int32_t Score = 0;
    std::int32_t LevelCount = 0;
    std::int32_t Coins = 0;
    std::int32_t BonusCoins = 0; // 10 per level reached
    std::int32_t Moves = 0;      // moves mode only
    zt::PlayTypeMode PlayTypeMode = zt::PlayTypeMode::None;
    std::int32_t TutorialState = -1;
    std::int32_t CompletedTutorialState = -1;
    // Shown again after a restart: the coins and the play count of this game over are stored
    // already, and Coins is the stored balance.
    bool IsResume = false;
    // Which game over this is (GameOverLedger.h); NoGameOverNumber when it has none.
    std::int32_t GameOverNumber = -1;
    std::int32_t PlayTime = 0;
    std::int32_t MaxElementNumber = 0;
    std::int32_t MaxElemetType = 0;
    // Moves mode: the goal points each colour still missed.
    std::array<std::int32_t, ColorInfo::ColorCount> Slider{};
    // The language key of the reason line; empty for none (time mode).
    std::string ReasonKey;
    PlayerData* Player = nullptr;
};

// Implemented by the screen the game-over template carries; it is handed the results once,
// right after the template was placed.
class IGameOverScreen {
public:
    virtual ~IGameOverScreen() = default;
    virtual void ReceiveResults(const GameOverResults& results) = 0;
};

} // namespace zt
