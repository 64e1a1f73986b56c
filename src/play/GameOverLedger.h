#pragma once

// What a game over has paid, kept so that no restart pays it twice and no kill loses it. Every
// game over takes the next number: the saved game keeps the number its game ended with, and the
// settings record keeps the number of the last game over whose coins and play count were stored
// and of the last one whose rewarded video paid. Each mark goes into the same write as the coins
// it stands for, so the coins and the mark are on disk together or not at all. A game-over screen
// shown again after a restart finds its number marked and pays nothing more.

#include <cstdint>

namespace zt {

class ConfigDataController;
struct GameData;

inline constexpr std::int32_t NoGameOverNumber = -1;

// The number of the game over the saved game ended with; NoGameOverNumber while it goes on (and
// for a game saved over by a build that kept no numbers, whose coins were never stored).
std::int32_t GameOverNumber(const GameData& saved);
void SetGameOverNumber(GameData& saved, std::int32_t number);

// The number the next game over takes.
std::int32_t NextGameOverNumber(const ConfigDataController& config);

// Whether the coins and the play count of that game over are stored.
bool IsGameOverSettled(const ConfigDataController& config, std::int32_t number);
void MarkGameOverSettled(ConfigDataController& config, std::int32_t number);

// Whether that game over's rewarded video has paid.
bool IsRewardVideoPaid(const ConfigDataController& config, std::int32_t number);
void MarkRewardVideoPaid(ConfigDataController& config, std::int32_t number);

} // namespace zt
