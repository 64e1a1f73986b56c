#pragma once

// The root of the menu scene, on the object tagged "MenuController". When the scene is built it
// lays the interface canvas out for the screen, loads the settings, builds the menu screen and
// the menu background of the current theme, and paces the menu: 25 frames per second when the
// theme's light quality is Low, else 30. When it first runs it applies the stored volumes.
//
// It is the relay of the menu status: the settings screen broadcasts MenuStatus::Menu here when
// it has closed, and the root passes it on to the menu screen.

#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "presentation/IChangeSkin.h"
#include "presentation/PositionInfo.h"
#include "screens/IReceiveMenuStatus.h"
#include "services/IChangeLanguage.h"

#include <cstdint>

namespace zt {

class ConfigDataController;

class MenuController : public engine::Component,
                       public IReceiveMenuStatus,
                       public IChangeLanguage,
                       public IChangeSkin {
public:
    void Awake() override;
    void Start() override;
    // Keeps the background's pieces clear of the menu's cards (MenuBackgroundClearance.h).
    void Update() override;
    void OnReceiveMenuStatus(MenuStatus status) override;
    // The settings screen changed the language: the menu screen relabels itself at once.
    void OnChangeLanguage(std::int32_t langId) override;
    // Another theme was chosen: the menu screen and background are built again from it.
    void OnChangeSkin(std::int32_t skinId) override;

    MenuStatus GetMenuStatus() const { return menuStatus; }
    std::int32_t ThemeId() const { return themeId; }
    engine::SceneObject* MenuScreen() const { return menuScreen.Get(); }
    engine::SceneObject* MenuBackground() const { return menuBackground.Get(); }

    // The background's exit when a game is chosen: it slides down out of view in half a
    // second (the themes have no animated menu backgrounds of their own yet).
    void StartGame();

private:
    void loadTheme();
    engine::Routine slideBackgroundOut(engine::Vec3 from, engine::Vec3 to);

    ConfigDataController* ConfigDataInstance = nullptr;
    MenuStatus menuStatus = MenuStatus::Menu;
    PositionInfo::DeviceType deviceType = PositionInfo::DeviceType::Normal;
    std::int32_t themeId = 0;
    engine::Handle<engine::SceneObject> menuScreen;
    engine::Handle<engine::SceneObject> menuBackground;
    engine::RoutineHandle backgroundExit;
};

} // namespace zt
