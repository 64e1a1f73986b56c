#pragma once

// The app's scenes: "SceneControl" (start-up), "Menu" and "Game". Each is registered with the
// world as a builder that places the scene's root objects; the run loads "SceneControl" first.

namespace zt::engine {
class World;
}

namespace zt::app {

// Registers the scenes and the component types their templates name. The start-up scene opens
// the menu, or the game scene when a game was interrupted there or openGameDirectly is set (a
// run for one way of playing, --mode or --auto).
void RegisterScenes(engine::World& world, bool openGameDirectly = false);

} // namespace zt::app
