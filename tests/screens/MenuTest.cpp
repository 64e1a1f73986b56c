// The menu: the first-play screen, the play buttons and their lock, the quit dialog and the
// back key, the settings lock, the colour-blind switch, the frame rate and the daily coins.

#include "board/Vocabulary.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Toggle.h"
#include "platform/SystemTime.h"
#include "play/GameController.h"
#include "screens/LoadingController.h"
#include "screens/MenuController.h"
#include "screens/MenuStage.h"
#include "screens/QuitMessageController.h"
#include "screens/SceneLoading.h"
#include "screens/ScriptedTutorialPlayer.h"
#include "screens/UIMenuController.h"
#include "support/AnalyticsEvents.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <vector>

namespace zt::test {
namespace {

// The menu unlocks as a new player unlocks it: by playing the first game's tutorial through.
void endMovesEasyTutorial(MenuStage& stage) {
    // Callers do this before Start(MenuSceneName), because the menu picks its first-play or its
    // full layout from the stored tutorial status when it is built.
    PlayTheFirstGame(stage);
}

// Holds one stage for tests that need a single menu. Tests that go through several cases make a
// new stage for each, so that records and scenes start afresh.
class Menu : public ::testing::Test {
protected:
    void open() {
        stage.Start(MenuSceneName);
        stage.Step();
        ASSERT_NE(menu(), nullptr);
    }
    UIMenuController* menu() const { return stage.Find<UIMenuController>(); }
    // Looks the part up through menu(), so it can be used only after open() has succeeded.
    engine::SceneObject* part(const char* name) const { return menu()->Object().FindChild(name); }
    void click(const char* name) {
        engine::SceneObject* object = part(name);
        ASSERT_NE(object, nullptr) << name;
        // Presses the button without a touch, so a test can also try a button at a moment when a
        // player could hardly reach it.
        object->GetComponent<engine::Button>()->Click();
    }
    MenuStage stage;
};

// The two layouts exclude each other: what shows at first play is hidden after the tutorial and
// the other way round, so one flag gives the expected state of every part checked.
TEST(MenuFirstPlay, OneButtonAndTheColourBlindSwitchShowUntilTheTutorialHasEnded) {
    struct Case {
        bool tutorialEnded;
        bool firstPlayShown;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.tutorialEnded ? "after the tutorial" : "first play");
        MenuStage fresh;
        if (c.tutorialEnded) {
            endMovesEasyTutorial(fresh);
        }
        fresh.Start(MenuSceneName);
        fresh.Step();
        UIMenuController* screen = fresh.Find<UIMenuController>();
        ASSERT_NE(screen, nullptr);
        engine::SceneObject& root = screen->Object();
        EXPECT_EQ(root.FindChild("MenuPlayFirst")->ActiveSelf(), c.firstPlayShown);
        EXPECT_EQ(root.FindChild("ColorblindToggle")->ActiveSelf(), c.firstPlayShown);
        for (const char* name :
             {"MenuPlayMove1", "MenuPlayMove2", "MenuPlayTime1", "MenuPlayLabel"}) {
            EXPECT_EQ(root.FindChild(name)->ActiveSelf(), !c.firstPlayShown) << name;
        }
        EXPECT_EQ(SceneParameter::Instance().AutoPlay(), ToInt(AutoPlay::Manual));
        // The loading screen waits, hidden, for a play button.
        ASSERT_NE(screen->LoadingScreen(), nullptr);
        // It exists from the start and is only switched on by a play button, so it has to be
        // inactive in both layouts.
        EXPECT_FALSE(screen->LoadingScreen()->ActiveSelf());
    }
}

// Builds the menu in both of its layouts and passes when no captured line names one of these
// owners or a template that was not found.
TEST(MenuTemplates, EveryPartTheMenuNamesIsInItsTemplates) {
    for (const bool firstPlay : {true, false}) {
        MenuStage stage;
        if (!firstPlay) {
            endMovesEasyTutorial(stage);
        }
        // Made after the tutorial has been played, so that lines logged by the game do not count
        // against the menu.
        LogCapture log;
        stage.Start(MenuSceneName);
        stage.Step();
        stage.PressBackKey(); // the quit dialog too
        stage.Step(2);
        for (const std::string& line : log.Lines()) {
            for (const char* owner : {"UIMenuController", "MenuController", "LoadingController",
                                      "QuitMessageController", "Template not found", "UICanvas"}) {
                EXPECT_EQ(line.find(owner), std::string::npos) << line;
            }
        }
    }
}

TEST(MenuPlay, EachPlayButtonStartsItsWayOfPlaying) {
    struct Case {
        const char* button;
        PlayType type;
        PlayMode mode;
    };
    for (const Case c : {Case{"MenuPlayMove1", PlayType::Easy, PlayMode::MovesMode},
                         Case{"MenuPlayMove2", PlayType::Hard, PlayMode::MovesMode},
                         Case{"MenuPlayTime1", PlayType::Easy, PlayMode::TimeMode},
                         Case{"MenuPlayFirst", PlayType::Easy, PlayMode::MovesMode}}) {
        SCOPED_TRACE(c.button);
        MenuStage stage;
        // MenuPlayFirst is on show only while the tutorial has not ended, the other three buttons
        // only after it has, so each case needs its own state of the records.
        if (std::string_view(c.button) != "MenuPlayFirst") {
            endMovesEasyTutorial(stage);
        }
        stage.Start(MenuSceneName);
        stage.Step();
        UIMenuController* menu = stage.Find<UIMenuController>();
        ASSERT_NE(menu, nullptr);
        menu->Object().FindChild(c.button)->GetComponent<engine::Button>()->Click();
        // Checked with no Step() in between: the click itself shows the loading screen and moves
        // the menu out of the way.
        EXPECT_TRUE(menu->LoadingScreen()->ActiveSelf());
        EXPECT_EQ(menu->Object().LocalPosition().y, UIMenuController::HiddenHeight);
        // One frame's wait, half a second of loading screen, then the scene is let in.
        const int frames = stage.StepUntilScene(GameSceneName);
        ASSERT_GT(frames, 0);
        // Half a second at 0.04 s a frame is 12.5 frames, so the game scene cannot be running
        // before the 13th.
        EXPECT_GE(frames, 13);
        stage.Step();
        auto* controller = stage.Find<GameController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->GetPlayType(), c.type);
        EXPECT_EQ(controller->GetPlayMode(), c.mode);
        // The menu scene has to be gone altogether, not just hidden behind the game.
        EXPECT_EQ(stage.world.FindScene(MenuSceneName), nullptr);
    }
}

TEST_F(Menu, OnceAPlayButtonIsTappedNoOtherChoiceCounts) {
    endMovesEasyTutorial(stage);
    open();
    click("MenuPlayMove2");
    stage.Step();
    // Tries the chosen button again and then another one while the first choice is still on its
    // way to the game.
    click("MenuPlayMove2");
    click("MenuPlayTime1");
    // Buttons count from 0, so 1 is MenuPlayMove2 and 2 is MenuPlayTime1; the later clicks leave
    // no trace on either value.
    EXPECT_EQ(menu()->CurrentSelectedButton(), 1);
    EXPECT_TRUE(menu()->IsTapped(1));
    EXPECT_FALSE(menu()->IsTapped(2));
    ASSERT_GT(stage.StepUntilScene(GameSceneName), 0);
    stage.Step();
    EXPECT_EQ(stage.Find<GameController>()->GetPlayType(), PlayType::Hard);
    EXPECT_EQ(stage.Find<GameController>()->GetPlayMode(), PlayMode::MovesMode);
}

TEST_F(Menu, TheBackKeyOpensOneQuitDialogAndASecondPressClosesIt) {
    open();
    stage.PressBackKey();
    stage.Step();
    ASSERT_TRUE(menu()->IsShownQuitMessage);
    engine::SceneObject* dialog = menu()->QuitMessage();
    ASSERT_NE(dialog, nullptr);
    // Gives the dialog a frame of its own before the next press, so that the press that opened it
    // is not the one that answers it.
    stage.Step();

    // The second press answers No: the dialog goes a second later, and no second one opens.
    stage.PressBackKey();
    stage.Step();
    EXPECT_TRUE(dialog->GetComponent<QuitMessageController>()->Answered());
    // The same object as before: the press went to the open dialog and did not make the menu build
    // another.
    EXPECT_EQ(menu()->QuitMessage(), dialog);
    ASSERT_GT(stage.StepUntil([&] { return !menu()->IsShownQuitMessage; }), 0);
    // The flag falls first; one more frame is run before the menu is asked for the dialog, which
    // by then has to be nullptr.
    stage.Step();
    EXPECT_EQ(menu()->QuitMessage(), nullptr);
    EXPECT_FALSE(stage.world.QuitRequested());

    // Closed, the back key opens it again.
    stage.PressBackKey();
    stage.Step();
    EXPECT_TRUE(menu()->IsShownQuitMessage);
    EXPECT_NE(menu()->QuitMessage(), nullptr);
}

TEST_F(Menu, YesInTheQuitDialogEndsTheAppASecondLater) {
    open();
    stage.PressBackKey();
    stage.Step();
    stage.Step();
    auto* dialog = menu()->QuitMessage()->GetComponent<QuitMessageController>();
    dialog->TapYes();
    dialog->TapNo(); // too late: the answer is given
    // A second is 25 frames of 0.04 s. After 24 frames, 0.96 s, the app still runs, and the 25th
    // brings the request to quit.
    stage.Step(24);
    EXPECT_FALSE(stage.world.QuitRequested());
    stage.Step();
    EXPECT_TRUE(stage.world.QuitRequested());
    // Unlike No, Yes leaves the dialog marked as shown.
    EXPECT_TRUE(menu()->IsShownQuitMessage);
}

TEST_F(Menu, WhileTheSettingsScreenIsOpenTheBackKeyAndTheSettingsButtonDoNothing) {
    open();
    // The settings screen, when it opens, puts the menu in Pause; its closing sends Menu.
    menu()->OnReceiveMenuStatus(MenuStatus::Pause);
    stage.PressBackKey();
    stage.Step();
    EXPECT_FALSE(menu()->IsShownQuitMessage);
    {
        LogCapture log;
        click("MenuSettings");
        EXPECT_TRUE(log.Lines().empty()) << "the settings button tried to open a screen";
    }
    stage.Find<MenuController>()->OnReceiveMenuStatus(MenuStatus::Menu);
    EXPECT_EQ(menu()->GetMenuStatus(), MenuStatus::Menu);
    stage.PressBackKey();
    stage.Step();
    EXPECT_TRUE(menu()->IsShownQuitMessage);
}

TEST_F(Menu, WhenTheSettingsScreenClosesTheMenuTakesUpWhatItStored) {
    open();
    auto* toggle = part("ColorblindToggle")->GetComponent<engine::Toggle>();
    const bool before = toggle->IsOn();
    menu()->OnReceiveMenuStatus(MenuStatus::Pause);
    // What the settings screen saved while it was open.
    const auto settings = StoredConfig();
    settings->SetSign(!before);
    ASSERT_TRUE(settings->SaveData());

    stage.Find<MenuController>()->OnReceiveMenuStatus(MenuStatus::Menu);
    EXPECT_EQ(toggle->IsOn(), !before);
    EXPECT_EQ(part("SignPattern")->ActiveSelf(), !before);
    EXPECT_EQ(ConfigDataController::Instance().GetSign(), !before);
}

TEST_F(Menu, TheColourBlindSwitchStoresTheSignSettingAndShowsTheSample) {
    open();
    auto* toggle = part("ColorblindToggle")->GetComponent<engine::Toggle>();
    const bool before = toggle->IsOn();
    // Setting the toggle is enough to set off the menu's answer; no Step() is needed before the
    // sample pattern follows.
    toggle->SetIsOn(!before);
    EXPECT_EQ(part("SignPattern")->ActiveSelf(), !before);
    // Read from the file, so the switch must have saved the setting and not only changed it in
    // memory.
    const auto stored = StoredConfig();
    EXPECT_EQ(stored->GetSign(), !before);
}

// The theme is counted each time the menu is built in one, and so is every language stepped to.
TEST(MenuAnalytics, TheThemeAndEachLanguageChangeAreCounted) {
    // The menu is built twice here, first in skin 1 and again after the change to skin 2, which
    // gives Blue_0 and then Gray_0. Languages 11 and 0 are counted as Ar and En; both lists are
    // compared in order.
    MenuStage stage;
    ConfigDataController::Instance().SetSkinId(1);
    ConfigDataController::Instance().SetSign(false);
    ASSERT_TRUE(ConfigDataController::Instance().SaveData());
    stage.Start(MenuSceneName);
    stage.Step();
    auto* menuController = stage.Find<MenuController>();
    ASSERT_NE(menuController, nullptr);
    menuController->OnChangeLanguage(11);
    menuController->OnChangeLanguage(0);
    menuController->OnChangeSkin(2);
    // The new skin's event is looked for after this frame, which gives the menu time to be built
    // again.
    stage.Step();
    EXPECT_EQ(
        AnalyticsEventsNamed("Theme"),
        (std::vector<std::string>{R"(Theme {"Type":"Blue_0"})", R"(Theme {"Type":"Gray_0"})"}));
    EXPECT_EQ(AnalyticsEventsNamed("ChangedLanguage"),
              (std::vector<std::string>{R"(ChangedLanguage {"Language":"Ar"})",
                                        R"(ChangedLanguage {"Language":"En"})"}));
}

TEST(MenuFrameRate, ALowLightQualityRunsTheMenuAt25FramesASecond) {
    // The line lies between 0 and 1: zero and below give 25 frames, one and above give 30. The
    // stage itself starts at 25, so the cases of 30 show that the menu sets the rate.
    for (const auto& [quality, rate] :
         {std::pair{0, 25}, std::pair{-3, 25}, std::pair{1, 30}, std::pair{2, 30}}) {
        SCOPED_TRACE(quality);
        MenuStage stage;
        ConfigDataController::Instance().SetLightQuality(quality, 0);
        ASSERT_TRUE(ConfigDataController::Instance().SaveData());
        stage.Start(MenuSceneName);
        EXPECT_EQ(stage.world.TargetFrameRate(), rate);
    }
}

TEST(MenuDailyCoins, ALongEnoughAbsenceFromTheMenuBringsCoinsOnce) {
    // With fewer than 50 games played the absence needed is a day.
    constexpr std::int64_t Day = 86400;
    // The clock stands still, so an absence one second short stays short however slow the run.
    const std::int64_t now = platform::SystemTime::Now();
    platform::SystemTime::SetClock([now] { return now; });
    // Clears the clock set above however the test ends, even when an ASSERT returns early, so that
    // later tests do not run on a clock that stands still.
    struct RestoreClock {
        ~RestoreClock() { platform::SystemTime::SetClock({}); }
    } restoreClock;
    // 86399 seconds away bring nothing, 86400 bring 100 coins, and three days bring the same 100:
    // the grant does not grow with the absence.
    for (const auto& [absence, coins] :
         {std::pair{Day - 1, 0}, std::pair{Day, 100}, std::pair{3 * Day, 100}}) {
        SCOPED_TRACE(absence);
        MenuStage stage;
        ConfigDataController& config = ConfigDataController::Instance();
        // Written before Start(), which builds the menu that measures the absence. The coins are
        // read here too, so each later check is a difference from this amount.
        config.Data.TimeLastMenu = platform::SystemTime::Now() - absence;
        const std::int32_t before = config.GetCoin();
        ASSERT_TRUE(config.SaveData());
        stage.Start(MenuSceneName);
        // These 25 frames make one second, in which nothing may be granted yet; the coins come
        // with the 26th frame.
        stage.Step(25);
        EXPECT_EQ(ConfigDataController::Instance().GetCoin(), before);
        stage.Step();
        EXPECT_EQ(ConfigDataController::Instance().GetCoin(), before + coins);
        EXPECT_EQ(ConfigDataController::Instance().WasGotCoin(), coins > 0);
        // A grant is counted in hours of the interval; no grant, no event.
        EXPECT_EQ(AnalyticsEventsNamed("NotificationGotCoins"),
                  coins > 0 ? std::vector<std::string>{R"(NotificationGotCoins {"Days":"24"})"}
                            : std::vector<std::string>{});

        // Coming back again grants nothing more.
        stage.events = {engine::AppEvent::Resume};
        // The clock has not moved, so the first absence would still be long enough if it could be
        // used twice.
        stage.Step();
        EXPECT_EQ(ConfigDataController::Instance().GetCoin(), before + coins);
        EXPECT_EQ(AnalyticsEventsNamed("NotificationGotCoins").size(), coins > 0 ? 1u : 0u);
    }
}

TEST(MenuDailyCoins, LeavingTheAppStampsTheMenuTimeAndPlansTheNotice) {
    MenuStage stage;
    stage.Start(MenuSceneName);
    stage.Step();
    // The stage hands the event to the next frame and then clears the list, so the app is paused
    // once.
    stage.events = {engine::AppEvent::Pause};
    stage.Step();
    // Read from the file: the time has to be saved by the end of the frame that brings the pause,
    // as an app may not get to run after it.
    const auto stored = StoredConfig();
    EXPECT_GT(stored->GetTimeLastMenu(), 0);
}

TEST(MenuLoading, NeighbouringCirclesTurnOppositeWaysOnOneSharedAngle) {
    MenuStage stage;
    stage.Start(MenuSceneName);
    // The loading screen is made by itself from its template, so no play button and no change of
    // scene takes part in the test.
    engine::SceneObject* screen = stage.world.Instantiate("Common/Menu/Loading");
    ASSERT_NE(screen, nullptr);
    auto* loading = screen->GetComponent<LoadingController>();
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(loading->Circles().size(), 4u);
    stage.Step(); // its first frame
    // The angle moves once per circle per frame: four steps of 150 degrees a second.
    const float step = LoadingController::DegreesPerSecond * MenuFrameTime;
    // One step is 150 degrees times 0.04 s, which is 6 degrees, and four circles bring the shared
    // angle to 24 after one frame.
    EXPECT_NEAR(loading->Angle(), 4 * step, 1e-3f);
    const float signs[] = {1.0f, -1.0f, 1.0f, -1.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        // Each circle takes the angle as it stands at its turn, with the sign changing from one to
        // the next: 6, -12, 18 and -24 degrees.
        EXPECT_NEAR(loading->Circles()[i]->LocalEulerAngles().z,
                    signs[i] * static_cast<float>(i + 1) * step, 1e-3f)
            << i;
    }
    // Past 360 degrees it starts over instead of growing without end.
    stage.Step(20);
    // Twenty more frames add 480 degrees to the 24, making 504, so the angle must have started
    // over at least once to be within these bounds.
    EXPECT_GE(loading->Angle(), 0.0f);
    EXPECT_LE(loading->Angle(), 360.0f);
}

// The load reports only 0, 0.9 and 1; the bar must still move between those and never go back.
TEST(MenuLoading, TheBarFillsWithoutGoingBackAndIsFullOnceTheLoadIsDone) {
    MenuStage stage;
    stage.Start(MenuSceneName);
    engine::SceneObject* screen = stage.world.Instantiate("Common/Menu/Loading");
    ASSERT_NE(screen, nullptr);
    stage.world.DontDestroyOnLoad(*screen); // still there to be read once the load is done
    auto* loading = screen->GetComponent<LoadingController>();
    const engine::SceneObject* fillPart = screen->FindChild("ProgressBar/Fill");
    ASSERT_NE(fillPart, nullptr);
    const auto* bar = fillPart->GetComponent<engine::Image>();
    ASSERT_NE(bar, nullptr);
    stage.Step(3);
    EXPECT_EQ(loading->Fill(), 0.0f); // no load to follow yet

    loading->StartRoutine(LoadSceneInBackground(stage.world, GameSceneName, 0.5f));
    std::vector<float> fills;
    while (stage.RunningScene() != GameSceneName && fills.size() < 100) {
        stage.Step();
        fills.push_back(loading->Fill());
        EXPECT_EQ(bar->fillAmount, loading->Fill());
    }
    ASSERT_EQ(stage.RunningScene(), GameSceneName);
    ASSERT_GE(fills.size(), 3u);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_EQ(fills.back(), 1.0f);
    // Before the scene is in it is short of full, yet well on its way.
    const float beforeDone = fills[fills.size() - 2];
    EXPECT_LT(beforeDone, 1.0f);
    EXPECT_GT(beforeDone, 0.6f);
    EXPECT_LT(fills.front(), fills[fills.size() / 2]); // it moved on its own between reports
}

// The bar fills the way the language reads: from the right in Arabic.
TEST(MenuLoading, TheBarFillsFromTheRightInArabic) {
    for (const auto& [langId, origin] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{11, 1}}) {
        SCOPED_TRACE(langId);
        MenuStage stage;
        stage.Start(MenuSceneName);
        Lang::Instance().LangId(langId);
        engine::SceneObject* screen = stage.world.Instantiate("Common/Menu/Loading");
        ASSERT_NE(screen, nullptr);
        const engine::SceneObject* fill = screen->FindChild("ProgressBar/Fill");
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->GetComponent<engine::Image>()->fillOrigin, origin);
    }
}

TEST(MenuLoading, APlayButtonsLoadingScreenFollowsTheGamesLoad) {
    MenuStage stage;
    endMovesEasyTutorial(stage);
    stage.Start(MenuSceneName);
    stage.Step();
    stage.Find<UIMenuController>()
        ->Object()
        .FindChild("MenuPlayMove1")
        ->GetComponent<engine::Button>()
        ->Click();
    float last = 0.0f;
    int frames = 0;
    // Found until the menu's scene is let go with the game's arrival.
    while (const LoadingController* loading = stage.Find<LoadingController>()) {
        EXPECT_GE(loading->Fill(), last);
        last = loading->Fill();
        stage.Step();
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(stage.RunningScene(), GameSceneName);
    EXPECT_GT(last, 0.6f);
}

} // namespace
} // namespace zt::test
