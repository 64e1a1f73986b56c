#pragma once

// The game scene's builder and the play controller's components. The builder places the
// scene's fixed frame (the template "Game/GameScene": camera, canvases, music, pause control)
// and then the object tagged "GameController", whose GameController builds the rest.

namespace zt::engine {
class TemplateLibrary;
class World;
} // namespace zt::engine

namespace zt {

inline constexpr const char* GameSceneName = "Game";

// Names the play controller's components for templates (input, time bar, pause control, items
// and coins). The whole scene's registration is screens/GameSceneRegistration.h, which sees
// every layer of the game.
void RegisterPlayComponents(engine::TemplateLibrary& templates);

void BuildGameScene(engine::World& world);

} // namespace zt
