#pragma once

// The start-up scene "SceneControl" and the menu scene "Menu": their builders and the
// component types their templates name. The menu's fixed frame (camera, interface canvas) is
// the template "Menu/MenuScene"; the object tagged "MenuController" then builds the rest.

namespace zt::engine {
class TemplateLibrary;
class World;
} // namespace zt::engine

namespace zt {

// The start-up scene; openGameDirectly skips the menu (a run for one way of playing).
void BuildSceneControlScene(engine::World& world, bool openGameDirectly);
void BuildMenuScene(engine::World& world);

// The menu's and the pause screen's components (UIMenuController, LoadingController, ...).
void RegisterMenuComponents(engine::TemplateLibrary& templates);

} // namespace zt
