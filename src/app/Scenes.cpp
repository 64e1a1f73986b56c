#include "app/Scenes.h"

#include "engine/World.h"

namespace zt::app {

SceneSet RegisterScenes(engine::World& world) {
    // The start-up, menu and game scenes are built from the game's controllers; until they
    // are linked in, the start-up scene is an empty scene with a single root object, so a run
    // exercises the frame loop and the backend and nothing else.
    world.RegisterScene("SceneControl", [](engine::World& w) { w.CreateObject("SceneControl"); });
    return SceneSet{false};
}

} // namespace zt::app
