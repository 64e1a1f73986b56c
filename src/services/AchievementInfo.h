#pragma once

// The thirty achievements and six leaderboards of the games service: what each achievement
// index is, when it is earned, and the service identifiers of both. The settings record keeps
// one state per index ("Achieve": -1 not earned, 0 earned and waiting to be reported, 1
// reported); the play controller marks them while a game runs and the game-over screen reports
// them.
//
// Index  0 to  5: a path ends with a combo count of 1 to 6 on a dot.
// Index  6 to  8: a path ends with a combo count of 1 to 3 on a cube.
// Index  9 to 15: levels reached in moves mode on the easy board;
// Index 16 to 22: on the hard board; index 23 to 29: in time mode. Each series has seven steps,
// named after the levels completed (1, 3, 5, 10, 20, 50, 100); the level a step needs differs by
// way of playing (LevelThresholds).
//
// The identifiers are the names below, after the build setting ZT_GAMES_SERVICE_ID_PREFIX
// (empty by default), so a build for another service can give them that service's namespace.

#include "board/Enumerations.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class ConfigDataController;

class AchievementInfo {
public:
    enum class ID : std::int32_t {
        combo_1 = 0,
        combo_2,
        combo_3,
        combo_4,
        combo_5,
        combo_6,
        cube_combo_1,
        cube_combo_2,
        cube_combo_3,
        level_moves_normal_mode_1,
        level_moves_normal_mode_3,
        level_moves_normal_mode_5,
        level_moves_normal_mode_10,
        level_moves_normal_mode_20,
        level_moves_normal_mode_50,
        level_moves_normal_mode_100,
        level_moves_hard_mode_1,
        level_moves_hard_mode_3,
        level_moves_hard_mode_5,
        level_moves_hard_mode_10,
        level_moves_hard_mode_20,
        level_moves_hard_mode_50,
        level_moves_hard_mode_100,
        level_time_mode_1,
        level_time_mode_3,
        level_time_mode_5,
        level_time_mode_10,
        level_time_mode_20,
        level_time_mode_50,
        level_time_mode_100,
    };
    enum class Status : std::int32_t { None = -1, Clear = 0, Sent = 1 };

    static constexpr std::int32_t Count = 30;
    static constexpr std::int32_t ComboCount = 6;
    static constexpr std::int32_t CubeComboCount = 3;
    static constexpr std::int32_t LevelSteps = 7;

    AchievementInfo() = delete;

    // The service identifier of index 0 to 29; "none" for any other index.
    static std::string GetId(std::int32_t id);
};

// The achievement a path earns: its combo count and the element type of its last piece. A cube
// (CubeRed to CubeGreen) earns for combos 1 to 3, anything else for combos 1 to 6; other counts
// earn nothing.
std::optional<std::int32_t> ComboAchievement(std::int32_t comboCount, std::int32_t elementType);

// The first index of a way of playing's level series, or nothing for None.
std::optional<std::int32_t> LevelSeriesStart(PlayTypeMode playTypeMode);
// The level (after the level-up) each step of a way of playing's series needs.
std::array<std::int32_t, AchievementInfo::LevelSteps> LevelThresholds(PlayTypeMode playTypeMode);
// Every achievement of the series that a new level meets, lowest first (the lower ones again
// as well); none for any other way of playing.
std::vector<std::int32_t> LevelAchievements(PlayTypeMode playTypeMode, std::int32_t level);

// Marking is the settings record's SetAchievements: an entry becomes earned (0) whatever it was,
// so an achievement earned again after it was reported is reported again.
void MarkComboAchievement(ConfigDataController& config, std::int32_t comboCount,
                          std::int32_t elementType);
void MarkLevelAchievements(ConfigDataController& config, PlayTypeMode playTypeMode,
                           std::int32_t level);

// The identifiers of the best-score and best-level boards of a way of playing; empty for None.
std::string LeaderboardScoreId(PlayTypeMode playTypeMode);
std::string LeaderboardLevelId(PlayTypeMode playTypeMode);

} // namespace zt
