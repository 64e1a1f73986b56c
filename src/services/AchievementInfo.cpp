/*
 * Turns game results into achievement indices and service identifiers. A combo or a level is first
 * mapped to indices by pure functions, and the two Mark functions then pass each index to the
 * settings record. Identifiers are put together separately, from the name table or from a mode
 * name and a board kind, behind one common prefix. The indices tie it all together: the enum, the
 * name table and the level series must keep the same order.
 */
#include "services/AchievementInfo.h"

#include "persistence/ConfigDataController.h"

#include <string_view>

#ifndef ZT_GAMES_SERVICE_ID_PREFIX
// Used only when the build has not defined the prefix itself.
#define ZT_GAMES_SERVICE_ID_PREFIX ""
#endif

namespace zt {
namespace {

// Looked up by index, so the order must be that of AchievementInfo::ID. A name too many does not
// compile, but one too few does: the last entry would then be an empty name.
constexpr std::array<std::string_view, AchievementInfo::Count> Names{
    "combo_1",
    "combo_2",
    "combo_3",
    "combo_4",
    "combo_5",
    "combo_6",
    "cube_combo_1",
    "cube_combo_2",
    "cube_combo_3",
    "level_moves_normal_mode_1",
    "level_moves_normal_mode_3",
    "level_moves_normal_mode_5",
    "level_moves_normal_mode_10",
    "level_moves_normal_mode_20",
    "level_moves_normal_mode_50",
    "level_moves_normal_mode_100",
    "level_moves_hard_mode_1",
    "level_moves_hard_mode_3",
    "level_moves_hard_mode_5",
    "level_moves_hard_mode_10",
    "level_moves_hard_mode_20",
    "level_moves_hard_mode_50",
    "level_moves_hard_mode_100",
    "level_time_mode_1",
    "level_time_mode_3",
    "level_time_mode_5",
    "level_time_mode_10",
    "level_time_mode_20",
    "level_time_mode_50",
    "level_time_mode_100",
};

// "level > 10" is level 11 and up.
constexpr std::array<std::int32_t, AchievementInfo::LevelSteps> EasyThresholds{2,  4,  6, 11,
                                                                               21, 31, 51};
// The first four steps equal the easy ones; the last three ask for lower levels, 16, 21 and 31
// against 21, 31 and 51.
constexpr std::array<std::int32_t, AchievementInfo::LevelSteps> HardAndTimeThresholds{2,  4,  6, 11,
                                                                                      16, 21, 31};

std::string withPrefix(std::string_view name) {
    return std::string(ZT_GAMES_SERVICE_ID_PREFIX) + std::string(name);
}

// The board names by way of playing.
std::string_view modeName(PlayTypeMode playTypeMode) {
    switch (playTypeMode) {
    case PlayTypeMode::MovesEasy:
        return "moves_normal_mode";
    case PlayTypeMode::MovesHard:
        return "moves_hard_mode";
    case PlayTypeMode::Time:
        return "time_mode";
    default:
        return {};
    }
}

std::string leaderboardId(PlayTypeMode playTypeMode, std::string_view kind) {
    const std::string_view mode = modeName(playTypeMode);
    // An unknown mode gives an empty string with no prefix, so callers can test for empty. Time
    // mode with "score" gives the prefix followed by "leaderboard_time_mode_score".
    return mode.empty() ? std::string()
                        : withPrefix("leaderboard_" + std::string(mode) + "_" + std::string(kind));
}

} // namespace

std::string AchievementInfo::GetId(std::int32_t id) {
    // Checked before the cast below, which would turn a negative index into a huge one. The "none"
    // answer carries no prefix.
    if (id < 0 || id >= Count) {
        return "none";
    }
    return withPrefix(Names[static_cast<std::size_t>(id)]);
}

std::optional<std::int32_t> ComboAchievement(std::int32_t comboCount, std::int32_t elementType) {
    if (GetElementShape(elementType) == ElementShape::Cube) {
        if (comboCount >= 1 && comboCount <= AchievementInfo::CubeComboCount) {
            // Counts start at 1 and indices at the series' first entry, hence the minus 1: a combo
            // of 3 on a cube is 6 + 3 - 1 = 8.
            return ToInt(AchievementInfo::ID::cube_combo_1) + comboCount - 1;
        }
        // A cube combo above 3 earns nothing; it does not fall back to the dot series.
        return std::nullopt;
    }
    if (comboCount >= 1 && comboCount <= AchievementInfo::ComboCount) {
        // A combo of 6 on a dot is 0 + 6 - 1 = 5, the last index before the cube series.
        return ToInt(AchievementInfo::ID::combo_1) + comboCount - 1;
    }
    return std::nullopt;
}

// The later steps are reached by adding 0 to 6 to this index, so the seven entries of a series
// must stay next to each other in the enum.
std::optional<std::int32_t> LevelSeriesStart(PlayTypeMode playTypeMode) {
    switch (playTypeMode) {
    case PlayTypeMode::MovesEasy:
        return ToInt(AchievementInfo::ID::level_moves_normal_mode_1);
    case PlayTypeMode::MovesHard:
        return ToInt(AchievementInfo::ID::level_moves_hard_mode_1);
    case PlayTypeMode::Time:
        return ToInt(AchievementInfo::ID::level_time_mode_1);
    default:
        return std::nullopt;
    }
}

std::array<std::int32_t, AchievementInfo::LevelSteps> LevelThresholds(PlayTypeMode playTypeMode) {
    // Anything but the easy board gets the second table, even a mode without a series;
    // LevelAchievements has already returned by then for such a mode.
    return playTypeMode == PlayTypeMode::MovesEasy ? EasyThresholds : HardAndTimeThresholds;
}

std::vector<std::int32_t> LevelAchievements(PlayTypeMode playTypeMode, std::int32_t level) {
    const std::optional<std::int32_t> start = LevelSeriesStart(playTypeMode);
    if (!start) {
        return {};
    }
    std::vector<std::int32_t> earned;
    const auto thresholds = LevelThresholds(playTypeMode);
    for (std::int32_t step = 0; step < AchievementInfo::LevelSteps; ++step) {
        // On the easy board level 11 meets 2, 4, 6 and 11, which gives indices 9 to 12; on the
        // hard board level 16 meets five steps, indices 16 to 20. Level 1 meets none.
        if (level >= thresholds[static_cast<std::size_t>(step)]) {
            earned.push_back(*start + step);
        }
    }
    return earned;
}

void MarkComboAchievement(ConfigDataController& config, std::int32_t comboCount,
                          std::int32_t elementType) {
    // A count that earns nothing leaves the settings record untouched.
    if (const std::optional<std::int32_t> index = ComboAchievement(comboCount, elementType)) {
        config.SetAchievements(*index);
    }
}

void MarkLevelAchievements(ConfigDataController& config, PlayTypeMode playTypeMode,
                           std::int32_t level) {
    for (const std::int32_t index : LevelAchievements(playTypeMode, level)) {
        config.SetAchievements(index);
    }
}

std::string LeaderboardScoreId(PlayTypeMode playTypeMode) {
    return leaderboardId(playTypeMode, "score");
}

std::string LeaderboardLevelId(PlayTypeMode playTypeMode) {
    return leaderboardId(playTypeMode, "level");
}

} // namespace zt
