#pragma once

// The game scene as a world knows it: every component type its templates name, and the scene
// "Game" with its builder. It lives with the screens because they are the top of the game
// library, the one place that sees drawing, sound, presentation, tracing, play and screens.

namespace zt::engine {
class TemplateLibrary;
class World;
} // namespace zt::engine

namespace zt {

// Every component type the game scene's templates name. Safe to call more than once.
void RegisterGameSceneComponents(engine::TemplateLibrary& templates);

// Registers the components and the scene "Game".
void RegisterGameScene(engine::World& world);

} // namespace zt
