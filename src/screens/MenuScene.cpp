/*
 * Two builders fill a world with the start-up scene or the menu scene, and a third function ties
 * component names to their classes. The builders create only the root objects; the controllers on
 * them do the rest. Names must be registered before a template that uses them is instantiated.
 */
#include "screens/MenuScene.h"

#include "engine/SceneObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "screens/LoadingController.h"
#include "screens/MenuController.h"
#include "screens/QuitMessageController.h"
#include "screens/SceneController.h"
#include "screens/TapBlocker.h"
#include "screens/UIAchievementsController.h"
#include "screens/UIGameOverController.h"
#include "screens/UILeaderboardController.h"
#include "screens/UIMenuController.h"
#include "screens/UIPauseController.h"
#include "screens/UISettingController.h"
#include "services/ReviewManager.h"

namespace zt {

void BuildSceneControlScene(engine::World& world, bool openGameDirectly) {
    // The flag is handed to the new SceneController at once, as the scene has no other object to
    // carry it.
    engine::SceneObject& object = world.CreateObject(SceneControlSceneName);
    object.AddComponent<SceneController>().OpenGameDirectly(openGameDirectly);
}

void BuildMenuScene(engine::World& world) {
    // The frame comes before MenuController, which looks up the canvas by its tag when it wakes. A
    // missing frame is logged and the root is still made, since the controller checks for a
    // missing canvas.
    if (world.Instantiate("Menu/MenuScene") == nullptr) {
        platform::Log("MenuScene: the scene frame is missing; the menu has no camera or canvas");
    }
    engine::SceneObject& root = world.CreateObject("MenuController");
    root.SetTag("MenuController");
    root.AddComponent<MenuController>();
}

void RegisterMenuComponents(engine::TemplateLibrary& templates) {
    // The string is the name templates use for the class, so changing one means changing the
    // templates too.
    templates.RegisterComponentType<UIMenuController>("UIMenuController");
    templates.RegisterComponentType<LoadingController>("LoadingController");
    templates.RegisterComponentType<QuitMessageController>("QuitMessageController");
    templates.RegisterComponentType<UIPauseController>("UIPauseController");
    templates.RegisterComponentType<UIGameOverController>("UIGameOverController");
    templates.RegisterComponentType<UISettingController>("UISettingController");
    templates.RegisterComponentType<ReviewManager>("ReviewManager");
    templates.RegisterComponentType<UILeaderboardController>("UILeaderboardController");
    templates.RegisterComponentType<UIAchievementsController>("UIAchievementsController");
    templates.RegisterComponentType<TapBlocker>("TapBlocker");
}

} // namespace zt
