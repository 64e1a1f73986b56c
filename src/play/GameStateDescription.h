#pragma once

// What a game in progress looks like to someone comparing two runs: its way of playing, status,
// score, level, moves, time left and the 36 cells of the board. A replay compares the recorded
// description with its own to tell whether it reproduced the game.

#include "platform/JsonFwd.h"

namespace zt::engine {
class World;
}

namespace zt {

// The game of world's scene, or null when no game is being played.
platform::Json DescribeGameInPlay(const engine::World& world);

} // namespace zt
