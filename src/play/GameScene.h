#pragma once

// The game scene: its registration with the world and its builder. The builder places the
// scene's fixed frame (the template "Game/GameScene": camera, canvases, music, pause control)
// and then the object tagged "GameController", whose GameController builds the rest.

namespace zt::engine {
class TemplateLibrary;
class World;
} // namespace zt::engine

namespace zt {

inline constexpr const char* GameSceneName = "Game";

// Names the play controller's components for templates.
void RegisterPlayComponents(engine::TemplateLibrary& templates);

// Every component type the game scene's templates name: drawing, sound, presentation, screens
// and play. Safe to call more than once.
void RegisterGameSceneComponents(engine::TemplateLibrary& templates);

void BuildGameScene(engine::World& world);

// Registers the components and the scene "Game".
void RegisterGameScene(engine::World& world);

} // namespace zt
