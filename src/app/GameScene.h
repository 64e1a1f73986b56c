#pragma once

// The game scene as the app starts it: until the menu exists, the command line chooses the way
// of playing (--mode) and the random seed (--seed) of the games the run plays.

#include "app/CommandLine.h"

namespace zt::engine {
class World;
}

namespace zt::app {

// Hands --mode (default moves-easy) and --seed to the game scene through its scene parameter.
void ChooseWayOfPlaying(const Options& options);

// Registers the scene "Game" with every component type its templates name.
void RegisterGameScene(engine::World& world);

} // namespace zt::app
