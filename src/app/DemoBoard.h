#pragma once

// A still board that stands in for the game scene while the game's own scenes are not linked in:
// the camera where the game puts it, 36 pieces in the four colours (a few of them cubes), a traced
// path, goal rings and labels in Latin, Japanese and Arabic script. It shows that a run draws what
// a player would recognise.

namespace zt::engine {
class World;
}

namespace zt::app {

// Places the demo's objects at the root of the active scene.
void BuildDemoBoard(engine::World& world);

} // namespace zt::app
