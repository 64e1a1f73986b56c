#pragma once

// The numbers the whole game speaks in. Records, saved files and status broadcasts carry these
// values as plain signed 32-bit integers, so every value below is fixed for good: add new names,
// never renumber old ones.

#include <cstdint>
#include <type_traits>

namespace zt {

// The board is 6 x 6; rows count from the top, pieces fall towards the last row.
inline constexpr int RowMax = 6;
inline constexpr int ColMax = 6;

// The stored number of any of the enumerations, for records and comparisons with them.
template <typename E>
requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> ToInt(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

// What a board cell holds. A cube of a colour is that colour's dot plus 4.
enum class ElementType : std::int32_t {
    None = 0,
    DotRed = 1,
    DotBlue = 2,
    DotYellow = 3,
    DotGreen = 4,
    CubeRed = 5,
    CubeBlue = 6,
    CubeYellow = 7,
    CubeGreen = 8,
};

// Distance from a dot type to the cube of the same colour.
inline constexpr std::int32_t CubeTypeOffset = 4;

enum class ElementShape : std::int32_t {
    Dot = 0,
    Cube = 1,
};

// Cubes are 5 to 8; anything else, including an empty cell or a stray number, draws as a dot.
constexpr ElementShape GetElementShape(std::int32_t elementType) {
    return elementType >= ToInt(ElementType::CubeRed) &&
                   elementType <= ToInt(ElementType::CubeGreen)
               ? ElementShape::Cube
               : ElementShape::Dot;
}

enum class PlayMode : std::int32_t {
    None = -1,
    MovesMode = 0,
    TimeMode = 1,
};

// Time mode is always played on Easy.
enum class PlayType : std::int32_t {
    None = -1,
    Easy = 0,
    Hard = 1,
};

// The way of playing: one best-score table, tutorial and leaderboard each.
enum class PlayTypeMode : std::int32_t {
    None = -1,
    MovesEasy = 0,
    MovesHard = 1,
    Time = 2,
};

enum class GameStatus : std::int32_t {
    Loading = 0,
    Start = 1,
    Playing = 2,
    Pause = 3,
    LevelUp = 4,
    GameOver = 5,
    GameEnd = 6,
    ItemRemoveElement = 101,
    ItemAddMoves = 102,
    ItemHint = 103,
};

enum class MenuStatus : std::int32_t {
    Menu = 0,
    Pause = 1,
};

enum class SceneId : std::int32_t {
    None = -1,
    Menu = 0,
    Game = 1,
};

enum class LightQuality : std::int32_t {
    Low = 0,
    Mid = 1,
    High = 2,
};

enum class AutoPlay : std::int32_t {
    None = -1,
    Manual = 0,
    Auto = 1,
};

// How well automatic play plays (autotrace/SkillModel.h); Perfect is the best-path player.
enum class Skill : std::int32_t { Novice = 0, Casual = 1, Expert = 2, Perfect = 3 };

// Values 0 and above are also the step numbers of a running tutorial, so a stored step is an
// integer that may lie past Yet; End means no tutorial runs.
enum class TutorialStatus : std::int32_t {
    NotStart = -2,
    End = -1,
    Yet = 0,
};

// Screen class the layout adapts to.
enum class DeviceType : std::int32_t {
    Normal = 0,
    iPhoneX = 1,
    iPadNew = 2,
};

} // namespace zt
