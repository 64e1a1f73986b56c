#include "screens/MenuController.h"

#include "board/Vocabulary.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "persistence/ConfigDataController.h"
#include "platform/Log.h"
#include "presentation/MenuBackgroundCandyController.h"
#include "presentation/MenuBackgroundController.h"
#include "presentation/PositionInfo.h"
#include "screens/MenuBackgroundClearance.h"
#include "screens/ScreenTemplates.h"
#include "services/AnalyticsManager.h"
#include "services/Lang.h"
#include "services/SetVolume.h"
#include "services/SoundController.h"
#include "services/ThemeId.h"

#include <algorithm>

namespace zt {
namespace {

constexpr float BackgroundExitSeconds = 0.5f;
constexpr float BackgroundExitDrop = 12.0f; // world units: well below the view

} // namespace

void MenuController::Awake() {
    menuStatus = MenuStatus::Menu;
    if (World().ScreenWidth() > 0 && World().ScreenHeight() > 0) {
        PositionInfo::SetScreenSize(World().ScreenWidth(), World().ScreenHeight());
    }
    deviceType = PositionInfo::GetiOSDeviceType();
    const Point2 resolution = PositionInfo::GetCanvasScalerReferenceResolution(deviceType);
    if (engine::SceneObject* canvas = World().FindWithTag("UICanvas")) {
        if (auto* c = canvas->GetComponent<engine::Canvas>()) {
            c->referenceResolution = {resolution.x, resolution.y};
        }
    }

    ConfigDataInstance = &ConfigDataController::Instance();
    (void)ConfigDataInstance->LoadData();
    Lang::SetResourceFolder(World().AssetsDir());
    Lang::Instance().LoadData();
    SoundController::get(World());
    themeId = ConfigDataInstance->GetSkinId();
    loadTheme();

    World().SetVerticalSync(false);
    const bool low =
        GetLightQuality(ConfigDataInstance->GetLightQuality(themeId)) == LightQuality::Low;
    World().SetTargetFrameRate(low ? 25 : 30);
}

void MenuController::Start() {
    // This relies on Awake having set ConfigDataInstance.
    SetVolume::ApplyStoredVolumes(*ConfigDataInstance);
}

void MenuController::Update() {
    engine::SceneObject* background = menuBackground.Get();
    engine::SceneObject* screen = menuScreen.Get();
    if (background == nullptr || screen == nullptr) {
        return;
    }
    ShowOnlyWholeBackgroundPieces(World(), *background,
                                  {screen->FindChild("Panel"), screen->FindChild("LogoPlate")});
}

void MenuController::loadTheme() {
    engine::SceneObject* canvas = World().FindWithTag("UICanvas");
    if (canvas == nullptr) {
        platform::Log("UICanvas is null");
    } else if (engine::SceneObject* screen =
                   InstantiateScreenTemplate(World(), themeId, "/Menu/UIMenu", canvas)) {
        menuScreen = MakeHandle(*screen);
    }
    // Only the candy theme has a template name of its own; the other themes share one name and
    // differ by themeId.
    const char* background =
        themeId == ToInt(ThemesType::Candy) ? "/Menu/MenuBackgroundCandy" : "/Menu/MenuBackground";
    if (engine::SceneObject* object = InstantiateScreenTemplate(World(), themeId, background)) {
        object->SetLocalPosition({});
        menuBackground = MakeHandle(*object);
    }
    AnalyticsManager::LoadTheme(themeId, ConfigDataInstance->GetSign());
}

void MenuController::OnReceiveMenuStatus(MenuStatus status) {
    menuStatus = status;
    if (engine::SceneObject* screen = menuScreen.Get()) {
        screen->Broadcast(&IReceiveMenuStatus::OnReceiveMenuStatus, status);
    }
}

void MenuController::OnChangeLanguage(std::int32_t langId) {
    if (engine::SceneObject* screen = menuScreen.Get()) {
        screen->Broadcast(&IChangeLanguage::OnChangeLanguage, langId);
    }
}

void MenuController::OnChangeSkin(std::int32_t skinId) {
    // Choosing the current theme again keeps the existing screen and background.
    if (skinId == themeId) {
        return;
    }
    themeId = skinId;
    for (engine::Handle<engine::SceneObject>* part : {&menuScreen, &menuBackground}) {
        if (engine::SceneObject* object = part->Get()) {
            object->Destroy();
        }
        // loadTheme sets a handle only when its template was built, so the old ones are cleared
        // first and a failed build leaves them empty.
        part->Reset();
    }
    loadTheme();
}

void MenuController::StartGame() {
    engine::SceneObject* background = menuBackground.Get();
    // Without a background there is nothing to move, and a slide already held in backgroundExit is
    // not started a second time.
    if (background == nullptr || backgroundExit) {
        return;
    }
    // The theme's backgrounds leave in their own way; a plain one slides down.
    if (auto* own = background->GetComponent<MenuBackgroundController>()) {
        own->StartGame();
        return;
    }
    if (auto* candy = background->GetComponent<MenuBackgroundCandyController>()) {
        candy->StartGame();
        return;
    }
    const engine::Vec3 from = background->LocalPosition();
    backgroundExit = StartRoutine(
        slideBackgroundOut(from, from + engine::Vec3{0.0f, -BackgroundExitDrop, 0.0f}));
}

engine::Routine MenuController::slideBackgroundOut(engine::Vec3 from, engine::Vec3 to) {
    float elapsed = 0.0f;
    while (elapsed < BackgroundExitSeconds) {
        co_await engine::NextFrame();
        elapsed += World().DeltaTime();
        if (engine::SceneObject* background = menuBackground.Get()) {
            // The fraction is capped at 1 so that the slide ends exactly at its goal. With 0.2 s
            // frames, elapsed is 0.2, 0.4 and 0.6, which gives 0.4, 0.8 and 1, or 4.8, 9.6 and 12
            // units down.
            background->SetLocalPosition(
                engine::Vec3::Lerp(from, to, std::min(1.0f, elapsed / BackgroundExitSeconds)));
        }
    }
}

} // namespace zt
