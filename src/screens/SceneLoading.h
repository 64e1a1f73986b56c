#pragma once

// The scene change every screen that leaves its scene shares: the next scene loads in the
// background with its activation held, and is let in once the load is ready (progress 0.9).
// Letting it in unloads the scene that is running (the engine does that with the activation,
// so a retry that loads "Game" from "Game" keeps the new one). The caller decides what happens
// before (a frame's wait, a removed saved game) and runs this as a routine of its own
// component, so that leaving the scene also ends the routine. The loading screen showing, if
// any, is handed the load so that its bar follows it.

#include "engine/Routine.h"

#include <string>

namespace zt::engine {
class World;
}

namespace zt {

// Waits waitAfterStart seconds after the load has begun (the loading screen shows meanwhile);
// nothing happens, with one log line, for an unknown scene.
engine::Routine LoadSceneInBackground(engine::World& world, std::string scene,
                                      float waitAfterStart);

} // namespace zt
