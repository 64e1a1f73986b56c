#include "screens/UIMenuController.h"

#include "board/Vocabulary.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Toggle.h"
#include "persistence/ConfigDataController.h"
#include "persistence/SaveFileKey.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"
#include "play/GameScene.h"
#include "presentation/SceneParts.h"
#include "presentation/ThemeManager.h"
#include "screens/MenuController.h"
#include "screens/SceneLoading.h"
#include "screens/ScreenServices.h"
#include "screens/ScreenTemplates.h"
#include "services/AnalyticsManager.h"
#include "services/Lang.h"
#include "services/NotificationComponent.h"
#include "services/Ranking.h"
#include "services/SceneParameter.h"
#include "services/ThemeId.h"
#include "services/UiServices.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

namespace zt {
namespace {

constexpr const char* Owner = "UIMenuController";
constexpr float SceneLoadWait = 0.5f;
constexpr float RankingX = -62.0f;
constexpr float AchievementsX = 62.0f;

// The play buttons and what each starts: moves easy, moves hard, time.
constexpr std::array<const char*, 3> PlayButtonNames{"MenuPlayMove1", "MenuPlayMove2",
                                                     "MenuPlayTime1"};

// Replaces whatever the button did on a click. The actions passed here capture the controller's
// bare pointer, so a button must not be clicked once the controller is gone.
void bindButton(engine::SceneObject* object, std::function<void()> action) {
    if (object == nullptr) {
        return; // FindPart has said what is missing
    }
    if (auto* button = object->GetComponent<engine::Button>()) {
        button->onClick = std::move(action);
    } else {
        platform::Log(std::string(Owner) + ": no Button on " + object->Name());
    }
}

// Falls back to the button itself when it has no "Label" child, and passes null through, so
// callers can nest it around part() without a test of their own.
engine::SceneObject* labelOf(engine::SceneObject* button) {
    if (button == nullptr) {
        return nullptr;
    }
    engine::SceneObject* label = button->FindChild("Label");
    return label != nullptr ? label : button;
}

void setLocalX(engine::SceneObject* object, float x) {
    if (object != nullptr) {
        // The whole position is read and written back so that y and z keep the template's values.
        engine::Vec3 p = object->LocalPosition();
        p.x = x;
        object->SetLocalPosition(p);
    }
}

} // namespace

// Looks the part up anew on each call and keeps nothing, so the result can be null and is tested
// or passed to helpers that test it.
engine::SceneObject* UIMenuController::part(const char* name) const {
    return FindPart(Object(), name, Owner);
}

void UIMenuController::Awake() {
    configData = &ConfigDataController::Instance();
    (void)configData->LoadData();
    menuStatus = MenuStatus::Menu;
    isTapped.fill(false);
    isFirstPlay = configData->IsFirstPlay();
    themeId = configData->GetSkinId();
    canvas = Object().Parent();
    if (canvas == nullptr) {
        canvas = World().FindWithTag("UICanvas");
    }

    bindButtons();
    showFirstPlay();
    readDaily();
    PlayMenuMusic(World());
    showColorblind();
    LoadScreenTexts(World());
    setLanguage();

    SceneParameter::Instance().AutoPlay(ToInt(AutoPlay::Manual));
    currentSelectedButton = 0;
    if (engine::Camera* camera = engine::Camera::Main(World())) {
        camera->SetGlow(themeId == ToInt(ThemesType::Space));
        if (const ThemeManager* themes = ThemeManager::get(World())) {
            camera->backgroundColor = themes->GetCameraBackgroundColor();
        }
    }

    if (canvas == nullptr) {
        platform::Log("UICanvas is null");
    } else if (engine::SceneObject* screen =
                   InstantiateScreenTemplate(World(), themeId, "/Menu/Loading", canvas)) {
        screen->SetActive(false);
        loading = MakeHandle(*screen);
    }
    IsShownQuitMessage = false;
}

void UIMenuController::bindButtons() {
    bindButton(part("MenuPlayMove1"), [this] { TapPlayEasyMovesButton(); });
    bindButton(part("MenuPlayMove2"), [this] { TapPlayHardMovesButton(); });
    bindButton(part("MenuPlayTime1"), [this] { TapPlayEasyTimeButton(); });
    // The first-play screen shows only while the moves-easy tutorial is pending.
    bindButton(part("MenuPlayFirst"), [this] { TapPlayEasyMovesButton(); });
    bindButton(part("MenuSettings"), [this] { TapSettingsButton(); });
    bindButton(part("MenuRanking"), [this] { TapRankingButton(); });
    bindButton(part("MenuAchievements"), [this] { TapAchievementsButton(); });
    bindButton(part("MenuDaily"), [this] { TapDailyButton(); });
    if (engine::SceneObject* object = part("ColorblindToggle")) {
        if (auto* toggle = object->GetComponent<engine::Toggle>()) {
            toggle->onValueChanged = [this](bool) { SetColorblindToggle(); };
        }
    }
}

// The first-play button and the regular group get opposite states, so one of the two is offered at
// a time.
void UIMenuController::showFirstPlay() {
    SetActive(part("MenuPlayFirst"), isFirstPlay);
    for (const char* name : PlayButtonNames) {
        SetActive(part(name), !isFirstPlay);
    }
    SetActive(part("MenuPlayLabel"), !isFirstPlay);
}

void UIMenuController::showColorblind() {
    engine::SceneObject* object = part("ColorblindToggle");
    SetActive(object, isFirstPlay);
    // The label and the sample belong to the switch: without it they would explain nothing.
    SetActive(part("ColorblindLabel"), isFirstPlay);
    if (!isFirstPlay) {
        SetActive(part("SignPattern"), false);
        return;
    }
    const bool on = configData->GetSign();
    if (auto* toggle = object != nullptr ? object->GetComponent<engine::Toggle>() : nullptr) {
        toggle->SetIsOn(on, false);
    }
    SetActive(part("SignPattern"), on);
    showColorblindState();
}

void UIMenuController::setLanguage() {
    SetScreenLabel(part("MenuPlayLabel"), ScreenText("Menu_PlayMode"));
    SetScreenLabel(labelOf(part("MenuPlayMove1")), ScreenText("Menu_PlayEasyMoves"));
    SetScreenLabel(labelOf(part("MenuPlayMove2")), ScreenText("Menu_PlayHardMoves"));
    SetScreenLabel(labelOf(part("MenuPlayTime1")), ScreenText("Menu_PlayTime"));
    SetScreenLabel(labelOf(part("MenuPlayFirst")), ScreenText("Play"));
    SetScreenLabel(labelOf(part("MenuSettings")), ScreenText("Menu_Settings"));
    SetScreenLabel(labelOf(part("MenuRanking")), ScreenText("Menu_Ranking"));
    SetScreenLabel(labelOf(part("MenuAchievements")), ScreenText("Menu_Achievements"));
    showDaily(true);
    SetScreenLabel(part("ColorblindLabel"), ScreenMessage("Colorblind"));
    if (engine::SceneObject* pattern = part("SignPattern")) {
        SetScreenLabel(pattern->FindChild("Caption"), ScreenText("Menu_ColorblindShapes"));
    }
    showColorblindState();
}

// The switch says in words which way it stands: a filled track alone reads as either.
void UIMenuController::showColorblindState() {
    engine::SceneObject* object = part("ColorblindToggle");
    auto* toggle = object != nullptr ? object->GetComponent<engine::Toggle>() : nullptr;
    if (toggle != nullptr) {
        SetScreenLabel(object->FindChild("StateLabel"), ScreenText(toggle->IsOn() ? "On" : "Off"));
    }
}

void UIMenuController::Start() {
    // Without a MenuController the pointer stays null, and a play tap skips StartGame but still
    // loads the scene.
    if (engine::SceneObject* root = World().FindWithTag("MenuController")) {
        menuController = root->GetComponent<MenuController>();
    }
    setLocalX(part("MenuRanking"), RankingX);
    setLocalX(part("MenuAchievements"), AchievementsX);
    dailyCoins = StartRoutine(waitAndAddCoins());
}

engine::Routine UIMenuController::waitAndAddCoins() {
    // If the app was paused and came back during this wait, OnApplicationPause has already run the
    // same check; the WasGotCoin test at the top of notificationAddCoins covers the second call.
    co_await engine::WaitSeconds(DailyCoinsDelay);
    notificationAddCoins();
}

bool UIMenuController::IsTapped(std::int32_t button) const {
    // Both bounds are tested before the cast, since -1 would turn into a huge index. With three
    // slots, -1 and 3 both give false.
    return button >= 0 && button < static_cast<std::int32_t>(isTapped.size()) &&
           isTapped[static_cast<std::size_t>(button)];
}

// ---------------------------------------------------------------------------------------------
// Buttons

void UIMenuController::TapPlayEasyMovesButton() {
    // The first argument is the slot in isTapped and also the value CurrentSelectedButton reports,
    // so it has to stay within 0 to 2.
    tapPlayButton(0, PlayType::Easy, PlayMode::MovesMode);
}

void UIMenuController::TapPlayHardMovesButton() {
    tapPlayButton(1, PlayType::Hard, PlayMode::MovesMode);
}

void UIMenuController::TapPlayEasyTimeButton() {
    tapPlayButton(2, PlayType::Easy, PlayMode::TimeMode);
}

void UIMenuController::TapDailyButton() {
    if (!daily) {
        return;
    }
    // The same ways as the three play buttons: moves easy, moves hard, time.
    const bool hard = daily->playTypeMode == ToInt(PlayTypeMode::MovesHard);
    const bool time = daily->playTypeMode == ToInt(PlayTypeMode::Time);
    tapPlayButton(3, hard ? PlayType::Hard : PlayType::Easy,
                  time ? PlayMode::TimeMode : PlayMode::MovesMode, daily);
}

void UIMenuController::readDaily() {
    if (const std::optional<std::string> folder = platform::CurrentDataFolder()) {
        daily = DailyGameAt(LoadDailyRecord(*folder, std::string(SaveFileKey())),
                            platform::SystemTime::Now());
    }
    dailyReread = DailyRecordRereadSeconds;
}

// The entry and its countdown, redrawn when the second changes; the day that ends takes the
// entry with it until the next day's seed is read.
void UIMenuController::showDaily(bool force) {
    const std::int64_t now = platform::SystemTime::Now();
    if (daily && daily->day != DailyDayOf(now)) {
        readDaily();
        force = true;
    }
    SetActive(part("MenuDaily"), daily.has_value() && !isFirstPlay);
    if (!daily || (!force && now == dailyShownSecond)) {
        return;
    }
    dailyShownSecond = now;
    SetScreenLabel(labelOf(part("MenuDaily")),
                   FillIn(ScreenText("Menu_Daily"), {DailyCountdownText(DailySecondsLeft(now))}));
}

void UIMenuController::tapPlayButton(std::int32_t button, PlayType type, PlayMode mode,
                                     std::optional<DailyGame> dailyGame) {
    // Once any play button has gone, the scene is on its way: a second choice would only race
    // the first one's load.
    if (IsTapped(button) || leaving) {
        return;
    }
    if (engine::SceneObject* screen = loading.Get()) {
        screen->SetActive(true);
    }
    engine::Vec3 p = Object().LocalPosition();
    p.y = HiddenHeight;
    Object().SetLocalPosition(p);

    currentSelectedButton = button;
    SceneParameter& parameter = SceneParameter::Instance();
    parameter.PlayType(ToInt(type));
    parameter.PlayMode(ToInt(mode));
    // Any other button plays a game of its own seed.
    parameter.Daily(dailyGame);
    parameter.DailyPractice(false);

    PlayButtonSound();
    tapTimer = PlayTapSeconds;
    isTapped[static_cast<std::size_t>(button)] = true;
    if (menuController != nullptr) {
        menuController->StartGame();
    }
    leaving = StartRoutine(waitFrameAndLoad());
}

engine::Routine UIMenuController::waitFrameAndLoad() {
    // One frame passes first, which gives the loading screen a chance to appear before loading
    // begins.
    co_await engine::NextFrame();
    co_await LoadSceneInBackground(World(), GameSceneName, SceneLoadWait);
}

// Opening sets the status to Pause, which blocks a second settings screen, ranking, achievements
// and the quit dialog until OnRecieveMenuStatus brings Menu back.
void UIMenuController::TapSettingsButton() {
    if (menuStatus != MenuStatus::Menu) {
        return;
    }
    PlayButtonSound();
    if (canvas == nullptr) {
        platform::Log("UICanvas is null");
        return;
    }
    // Without its screen the menu stays in Menu: nothing would ever send it back.
    if (engine::SceneObject* screen =
            InstantiateScreenTemplate(World(), themeId, "/Menu/UISettings", canvas)) {
        // Kept so that OnRecieveMenuStatus can destroy the screen when it closes.
        settings = MakeHandle(*screen);
        menuStatus = MenuStatus::Pause;
    }
}

// Like Settings, only from the menu itself: opened over another screen, closing it would tell
// the menu that other screen had closed.
void UIMenuController::TapRankingButton() {
    if (menuStatus != MenuStatus::Menu) {
        return;
    }
    PlayButtonSound();
    Ranking::ShowLeaderboardUI(World());
}

void UIMenuController::TapAchievementsButton() {
    if (menuStatus != MenuStatus::Menu) {
        return;
    }
    PlayButtonSound();
    Ranking::ShowAchievementsUI(World());
}

void UIMenuController::SetColorblindToggle() {
    PlayButtonSound();
    engine::SceneObject* object = part("ColorblindToggle");
    auto* toggle = object != nullptr ? object->GetComponent<engine::Toggle>() : nullptr;
    if (toggle == nullptr) {
        return;
    }
    configData->SetSign(toggle->IsOn());
    SetActive(part("SignPattern"), toggle->IsOn());
    showColorblindState();
    if (!configData->SaveData()) {
        platform::Log("UIMenuController: the colour-blind setting could not be saved");
    }
}

void UIMenuController::OnReceiveMenuStatus(MenuStatus status) {
    if (status == MenuStatus::Menu && menuStatus == MenuStatus::Pause) {
        (void)configData->LoadData();
        if (isFirstPlay) {
            showColorblind();
        }
        LoadScreenTexts(World());
        setLanguage();
        if (engine::SceneObject* screen = settings.Get()) {
            screen->Destroy();
        }
        settings.Reset();
    }
    menuStatus = status;
}

void UIMenuController::OnChangeLanguage(std::int32_t langId) {
    // The settings screen moved the table to the browsed language; its menu texts come from
    // that language's own file.
    Lang::Instance().LoadLocalizedText();
    setLanguage();
    // The id is used for this report only; the labels follow the language Lang currently holds.
    AnalyticsManager::UsedLanguage(langId);
}

// ---------------------------------------------------------------------------------------------
// Each frame: the back key, then the tap lock

void UIMenuController::Update() {
    if (menuStatus == MenuStatus::Menu && World().BackKeyDown() && !IsShownQuitMessage) {
        openQuitMessage();
        return;
    }
    if (!daily && !isFirstPlay) {
        dailyReread -= World().DeltaTime();
        if (dailyReread <= 0.0f) {
            readDaily();
        }
    }
    showDaily(false);
    if (tapTimer > 0.0f) {
        tapTimer -= World().DeltaTime();
        if (tapTimer <= 0.0f) {
            tapTimer = 0.0f;
            const auto first = std::find(isTapped.begin(), isTapped.end(), true);
            if (first != isTapped.end()) {
                *first = false;
            }
        }
    }
}

void UIMenuController::openQuitMessage() {
    IsShownQuitMessage = true;
    if (canvas == nullptr) {
        platform::Log("UICanvas is null");
    } else if (engine::SceneObject* dialog =
                   InstantiateScreenTemplate(World(), themeId, "/Menu/QuitMessage", canvas)) {
        // The handle only feeds QuitMessage(); this class does not close the dialog itself.
        quitMessage = MakeHandle(*dialog);
    }
    PlayButtonSound();
}

// The loading screen hangs under the canvas, not under the menu, so it would not go away with the
// menu's own object.
void UIMenuController::OnDestroy() {
    if (engine::SceneObject* screen = loading.Get()) {
        screen->Destroy();
    }
}

// ---------------------------------------------------------------------------------------------
// Daily coins while the menu shows

namespace {

// A notification component lives only for the step that needs it.
template <typename Use> void withNotification(engine::World& world, Use use) {
    engine::SceneObject& object = world.CreateObject("Notification");
    use(object.AddComponent<NotificationComponent>());
    object.Destroy();
}

} // namespace

void UIMenuController::OnApplicationPause(bool paused) {
    if (paused) {
        scheduleNotification();
        return;
    }
    withNotification(World(), [](NotificationComponent& notify) { notify.SetCancelAll(); });
    notificationAddCoins();
}

void UIMenuController::OnApplicationQuit() {
    scheduleNotification();
}

void UIMenuController::scheduleNotification() {
    configData->SetTimeLastMenu();
    if (!configData->SaveData()) {
        platform::Log("UIMenuController: the time the menu was left could not be saved");
    }
    const std::int64_t interval =
        platform::SystemTime::GetPlayTimeDuration(configData->AllCountPlay());
    const auto delay = static_cast<std::int32_t>(
        std::min<std::int64_t>(interval, std::numeric_limits<std::int32_t>::max()));
    withNotification(World(), [&](NotificationComponent& notify) {
        notify.SetNotification(ScreenText("NF_Message_GotCoins"),
                               ScreenText("NF_Message_PlayGetCoins"), delay);
    });
}

// Called after the opening delay and on each return to the app. When WasGotCoin already holds, it
// leaves without granting or saving.
void UIMenuController::notificationAddCoins() {
    if (configData->WasGotCoin()) {
        return;
    }
    const std::int64_t interval =
        platform::SystemTime::GetPlayTimeDuration(configData->AllCountPlay());
    // With an interval of 3600, a last visit at 10000 and the time now 13600, the absence is 3600
    // and the coins are granted; at 13599 they are not.
    const std::int64_t absence = platform::SystemTime::Now() - configData->GetTimeLastMenu();
    if (absence >= interval) {
        // A missing canvas only costs the window; the coins are still added.
        showNotificationMessageWindow(canvas);
        configData->AddCoinForCoins(DailyCoins);
        configData->GotCoin();
        AnalyticsManager::GetNotificationCoins(interval);
    }
    if (!configData->SaveData()) {
        platform::Log("UIMenuController: the daily coins could not be saved");
    }
}

void UIMenuController::showNotificationMessageWindow(engine::SceneObject* canvasTransform) {
    if (canvasTransform == nullptr) {
        platform::Log("UICanvas is null");
        return;
    }
    // No handle is kept, so the menu does not track or close this window.
    InstantiateScreenTemplate(World(), themeId, "/UI/NotificationMessage", canvasTransform);
}

} // namespace zt
