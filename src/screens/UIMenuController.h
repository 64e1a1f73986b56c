#pragma once

// The menu screen, the root of the theme's "/Menu/UIMenu" template under the menu's canvas.
//
// Its parts, by name: the three play buttons "MenuPlayMove1" (moves, easy), "MenuPlayMove2"
// (moves, hard) and "MenuPlayTime1" (time) under their heading "MenuPlayLabel"; the single
// "MenuPlayFirst" button that stands in for them until the moves-easy tutorial has ended (it
// starts that game); "MenuSettings", "MenuRanking" and "MenuAchievements"; and the colour-blind
// switch "ColorblindToggle" (its child "StateLabel" reads on or off) with its label
// "ColorblindLabel" and the sample "SignPattern" (its child "Caption" says what it shows), shown
// only on a first play. Each button's text is its child "Label". "MenuDaily" starts the daily
// challenge (services/DailyChallenge.h) and counts down to the next one; it shows when the day's
// seed is in the daily record (fetched ahead, so offline too) and the first play is over.
// Daily seconds pass on the system clock (platform::SystemTime), UTC.
//
// A play button hands its way of playing to SceneParameter and leaves for the game scene behind
// the loading screen; it stays tapped for the rest of the menu's life, so a second tap while the
// scene loads does nothing. The back key opens one quit dialog (never while the settings screen
// is open). One second after the screen first runs, and whenever the app comes back, the menu
// grants the daily coins of a long enough absence.

#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "screens/IReceiveMenuStatus.h"
#include "services/DailyChallenge.h"
#include "services/IChangeLanguage.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zt {

class ConfigDataController;
class MenuController;

class UIMenuController : public engine::Component,
                         public IReceiveMenuStatus,
                         public IChangeLanguage {
public:
    static constexpr float PlayTapSeconds = 10000.0f;
    static constexpr float DailyCoinsDelay = 1.0f;
    static constexpr std::int32_t DailyCoins = 100;
    static constexpr float HiddenHeight = 10000.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void TapPlayEasyMovesButton();
    void TapPlayHardMovesButton();
    void TapPlayEasyTimeButton();
    // Starts the day's game, when the day's seed is known.
    void TapDailyButton();
    // How often the menu reads the daily record again while it lacks the day's seed.
    static constexpr float DailyRecordRereadSeconds = 2.0f;
    const std::optional<DailyGame>& Daily() const { return daily; }
    void TapSettingsButton();
    void TapRankingButton();
    void TapAchievementsButton();
    void SetColorblindToggle();
    void OnReceiveMenuStatus(MenuStatus status) override;
    // The language changed on the settings screen.
    void OnChangeLanguage(std::int32_t langId) override;

    bool IsShownQuitMessage = false;
    std::int32_t CurrentSelectedButton() const { return currentSelectedButton; }
    void CurrentSelectedButton(std::int32_t button) { currentSelectedButton = button; }
    MenuStatus GetMenuStatus() const { return menuStatus; }
    bool IsFirstPlay() const { return isFirstPlay; }
    bool IsTapped(std::int32_t button) const;
    engine::SceneObject* LoadingScreen() const { return loading.Get(); }
    engine::SceneObject* QuitMessage() const { return quitMessage.Get(); }

private:
    void tapPlayButton(std::int32_t button, PlayType type, PlayMode mode,
                       std::optional<DailyGame> dailyGame = std::nullopt);
    void readDaily();
    void showDaily(bool force);
    void bindButtons();
    void showFirstPlay();
    void showColorblind();
    void showColorblindState();
    void setLanguage();
    void openQuitMessage();
    engine::Routine waitAndAddCoins();
    engine::Routine waitFrameAndLoad();
    void notificationAddCoins();
    void showNotificationMessageWindow(engine::SceneObject* canvasTransform);
    void scheduleNotification();
    engine::SceneObject* part(const char* name) const;

    ConfigDataController* configData = nullptr;
    MenuController* menuController = nullptr;
    engine::SceneObject* canvas = nullptr;
    std::int32_t themeId = 0;
    std::array<bool, 4> isTapped{}; // the three ways of playing, then the daily challenge
    float tapTimer = 0.0f;
    MenuStatus menuStatus = MenuStatus::Menu;
    bool isFirstPlay = false;
    std::int32_t currentSelectedButton = 0;
    engine::Handle<engine::SceneObject> loading;
    engine::Handle<engine::SceneObject> quitMessage;
    engine::Handle<engine::SceneObject> settings;
    engine::RoutineHandle dailyCoins;
    engine::RoutineHandle leaving;
    std::optional<DailyGame> daily;
    float dailyReread = 0.0f;
    std::int64_t dailyShownSecond = -1;
};

} // namespace zt
