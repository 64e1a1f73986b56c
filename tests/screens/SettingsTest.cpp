// The settings screen opened from the menu: opening and closing, the language, the theme, the
// volumes, the colour-blind signs, the review and privacy buttons and the back key.

#include "engine/render/Button.h"
#include "engine/render/Label.h"
#include "engine/render/Slider.h"
#include "engine/render/Toggle.h"
#include "presentation/IChangeSkin.h"
#include "presentation/SceneParts.h"
#include "presentation/ThemeManager.h"
#include "screens/MenuController.h"
#include "screens/MenuStage.h"
#include "screens/ScreenServices.h"
#include "screens/UIMenuController.h"
#include "screens/UISettingController.h"
#include "services/WebPage.h"
#include "support/LogCapture.h"

#include <vector>

namespace zt::test {
namespace {

// Drives the menu scene by button clicks and checks what a setting changes while the screen is
// open and what only closing brings. The fixture starts the menu, puts a theme listener into its
// world and opens the settings, so its tests begin with the screen up. Most change a control, look
// at the live state, call closeAndWait and then read StoredConfig. The screen is gone after that
// call, so values needed later must be read before it.
class SkinListener : public engine::Component, public IChangeSkin {
public:
    void OnChangeSkin(std::int32_t skinId) override { heard.push_back(skinId); }
    std::vector<std::int32_t> heard;
};

class Settings : public ::testing::Test {
protected:
    // An ASSERT that fails here, or in openSettings when called from here, counts as a fatal
    // failure, and the test framework then skips the test body.
    void SetUp() override {
        stage.Start(MenuSceneName);
        stage.Step();
        ASSERT_NE(menu(), nullptr);
        // The listener sits on an object of its own, not under the menu, so its record can still
        // be read after a theme change has rebuilt the menu.
        listener = &stage.world.CreateObject("SkinListener").AddComponent<SkinListener>();
        openSettings();
    }
    void openSettings() {
        clickIn(menu()->Object(), "MenuSettings");
        stage.Step();
        ASSERT_NE(settings(), nullptr);
    }
    // This lookup and settings() search anew on each call, because a theme change replaces the
    // menu and closing removes the settings screen.
    UIMenuController* menu() const { return stage.Find<UIMenuController>(); }
    UISettingController* settings() const { return stage.Find<UISettingController>(); }
    engine::SceneObject* part(const char* name) const {
        return FindPart(settings()->Object(), name, "SettingsTest");
    }
    // The ASSERT ends only this helper, so after a missing button the calling test runs on with
    // the failure recorded.
    static void clickIn(engine::SceneObject& root, const char* name) {
        engine::SceneObject* object = FindPart(root, name, "SettingsTest");
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->Click();
    }
    void click(const char* name) { clickIn(settings()->Object(), name); }
    std::string menuLabel(const char* button) const {
        return menu()
            ->Object()
            .FindChild(button)
            ->FindChild("Label")
            ->GetComponent<engine::Label>()
            ->Text();
    }
    // Close and step until the screen is gone; the frames it took, or -1.
    int closeAndWait() {
        click("Pause_Close");
        return stage.StepUntil([&] { return settings() == nullptr; }, 200);
    }
    MenuStage stage;
    SkinListener* listener = nullptr;
};

TEST_F(Settings, OpeningPausesTheMenuAndClosingReturnsToIt) {
    EXPECT_EQ(menu()->GetMenuStatus(), MenuStatus::Pause);
    // The settings button does nothing more while the screen is open.
    clickIn(menu()->Object(), "MenuSettings");
    stage.Step();
    EXPECT_EQ(stage.world.FindWithTag("UISettings")->GetComponent<UISettingController>(),
              settings());

    // The background takes a while to fade in, so its alpha is compared with the goal only after a
    // wait.
    stage.Step(30);
    EXPECT_FLOAT_EQ(settings()->BackgroundAlpha(), UISettingController::goalShowingAlphaColor);
    EXPECT_GT(closeAndWait(), 0);
    EXPECT_EQ(menu()->GetMenuStatus(), MenuStatus::Menu);
    EXPECT_TRUE(listener->heard.empty()) << "no theme change, no theme broadcast";
    // And it opens again.
    openSettings();
}

TEST_F(Settings, ALanguageChangeRelabelsTheMenuAtOnceButIsStoredOnlyOnClose) {
    const std::int32_t before = CurrentScreenLanguage();
    const std::string menuBefore = menuLabel("MenuSettings");
    click("LangRight");
    const std::int32_t chosen = settings()->LangId();
    ASSERT_NE(chosen, before);
    EXPECT_NE(menuLabel("MenuSettings"), menuBefore);
    EXPECT_NE(StoredConfig()->GetLangId(), chosen);

    ASSERT_GT(closeAndWait(), 0);
    EXPECT_EQ(StoredConfig()->GetLangId(), chosen);
    EXPECT_NE(menuLabel("MenuSettings"), menuBefore);
}

TEST_F(Settings, TheThemeArrowsStopAtBothEndsAndAChangeReachesTheListenersOnClose) {
    ASSERT_EQ(settings()->CurrentSkinId(), 0);
    click("SkinColorLeft");
    EXPECT_EQ(settings()->CurrentSkinId(), 0);
    // From theme 0 the last one is ThemeCount - 1 clicks away, so two clicks push against the end:
    // with four themes, five clicks stop at 3.
    for (int i = 0; i < ThemeManager::ThemeCount + 1; ++i) {
        click("SkinColorRight");
    }
    const std::int32_t last = ThemeManager::ThemeCount - 1;
    EXPECT_EQ(settings()->CurrentSkinId(), last);
    // One click back must take effect at once, which shows that the surplus clicks were not stored
    // up. The result also has to differ from the starting theme 0, or closing would have no change
    // to broadcast, so the test needs at least three themes.
    click("SkinColorLeft");
    EXPECT_EQ(settings()->CurrentSkinId(), last - 1);
    EXPECT_TRUE(listener->heard.empty()) << "the theme switches only once the screen has closed";

    engine::SceneObject* oldMenu = stage.Find<MenuController>()->MenuScreen();
    ASSERT_GT(closeAndWait(), 0);
    // Comparing the whole list also proves that the theme was broadcast exactly once.
    EXPECT_EQ(listener->heard, std::vector<std::int32_t>{last - 1});
    // The menu builds itself again from the chosen theme.
    auto* root = stage.Find<MenuController>();
    EXPECT_EQ(root->ThemeId(), last - 1);
    ASSERT_NE(root->MenuScreen(), nullptr);
    EXPECT_NE(root->MenuScreen(), oldMenu);
    stage.Step();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->GetMenuStatus(), MenuStatus::Menu);
    EXPECT_EQ(ThemeManager::get(stage.world)->ThemeId(), last - 1);
    EXPECT_EQ(StoredConfig()->GetSkinId(), last - 1);
}

TEST_F(Settings, VolumesApplyAtOnceAndAreStoredOnClose) {
    part("Pause_SfxSlider")->GetComponent<engine::Slider>()->SetValue(-40.0f);
    part("Pause_MusicSlider")->GetComponent<engine::Slider>()->SetValue(-25.0f);
    EXPECT_FLOAT_EQ(GetSfxVolume(), -40.0f);
    EXPECT_FLOAT_EQ(GetMusicVolume(), -25.0f);
    EXPECT_NE(StoredConfig()->GetVolumeSfx(), -40.0f);

    ASSERT_GT(closeAndWait(), 0);
    const auto stored = StoredConfig();
    EXPECT_FLOAT_EQ(stored->GetVolumeSfx(), -40.0f);
    EXPECT_FLOAT_EQ(stored->GetVolumeBgm(), -25.0f);
}

TEST_F(Settings, TheColourBlindToggleShowsTheSampleAndIsStoredOnClose) {
    auto* toggle = part("ColorblindToggle")->GetComponent<engine::Toggle>();
    const bool before = toggle->IsOn();
    toggle->SetIsOn(!before);
    EXPECT_EQ(part("SignPattern")->ActiveSelf(), !before);
    ASSERT_GT(closeAndWait(), 0);
    EXPECT_EQ(StoredConfig()->GetSign(), !before);
}

TEST_F(Settings, ReviewWorksOncePerOpeningThePrivacyLinkEveryTime) {
    click("Pause_Review");
    click("PrivacyPolicy");
    EXPECT_TRUE(settings()->IsTapped(UISettingController::ButtonType::Review));
    EXPECT_FALSE(settings()->IsTapped(UISettingController::ButtonType::PrivacyPolicy));
    // Created after the first round of clicks, so that round's log lines cannot be mistaken for
    // those of the second.
    LogCapture log;
    click("Pause_Review");
    EXPECT_FALSE(log.Contains("store page")) << "a second review tap is ignored";
    click("PrivacyPolicy");
    EXPECT_TRUE(log.Contains("privacy policy address"));
}

TEST(SettingsPrivacyPolicy, TheAddressIsTheBaseThenThePageOfTheLanguage) {
    // The base brings its own closing slash; the function adds the page name, the language code as
    // given and a slash at the end.
    EXPECT_EQ(PrivacyPolicyAddress("https://example.org/", "zh_cn"),
              "https://example.org/privacy-policy-zh_cn/");
    EXPECT_EQ(PrivacyPolicyAddress("", "en"), "") << "no base address, no page";
}

TEST_F(Settings, TheBackKeyClosesTheScreenAndASecondPressDoesNothingMore) {
    stage.Step(10);
    stage.PressBackKey();
    stage.Step();
    ASSERT_NE(settings(), nullptr);
    // The back key counts as a tap on Close, and the screen is still there a frame later because
    // closing takes time.
    EXPECT_TRUE(settings()->IsTapped(UISettingController::ButtonType::Close));
    stage.PressBackKey();
    stage.Step();
    EXPECT_EQ(menu()->QuitMessage(), nullptr) << "the back key belongs to the settings screen";
    EXPECT_GT(stage.StepUntil([&] { return settings() == nullptr; }, 200), 0);
    EXPECT_EQ(menu()->GetMenuStatus(), MenuStatus::Menu);
    // Checked again with the screen gone, in case the second press had been kept for the menu.
    EXPECT_EQ(menu()->QuitMessage(), nullptr);
}

} // namespace
} // namespace zt::test
