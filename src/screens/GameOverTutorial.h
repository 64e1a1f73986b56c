#pragma once

// What the game-over screen does for a tutorial: the hard and time tutorials end at their first
// game over; the moves-easy tutorial ends at the game over after its last message, with a bonus
// of coins and the closing message window. Any other moves-easy step carries on in the next game.

#include "board/Enumerations.h"

#include <cstdint>

namespace zt {

struct TutorialAtGameOver {
    bool isEndTutorial = false;
    bool isTutorialBonus = false;
};

inline constexpr std::int32_t TutorialBonusCoins = 2000;
inline constexpr float TutorialMessageDelay = 2.0f;

// Whether the tutorial ends here and whether it pays its bonus. tutorialState is the game's
// step (TutorialStatus::End when none ran).
TutorialAtGameOver DecideTutorialAtGameOver(PlayTypeMode mode, std::int32_t tutorialState);

// Stores the tutorial of the way of playing as ended, keeping its completed step.
void StoreTutorialEnded(PlayTypeMode mode, std::int32_t completedTutorialState);

} // namespace zt
