#pragma once

// The settings screen of the menu, the root of the theme's "/Menu/UISettings" template. The
// menu creates it on its canvas when the settings button is tapped; it slides its controls in
// over a fading background (the pause screen's motion) and offers: the two volumes, the
// language, the theme, the colour-blind signs, review, the privacy policy and close.
//
// Parts, by name: the background image tagged "PanelPauseBackground"; the panel tagged
// "PanelPauseFame", whose direct children slide; the buttons "Pause_Close", "Pause_Review",
// "PrivacyPolicy", "LangLeft", "LangRight", "SkinColorLeft", "SkinColorRight"; the sliders
// "Pause_SfxSlider" and "Pause_MusicSlider"; the toggle "ColorblindToggle" and the sample
// "SignPattern"; the image "SkinColor" that shows the chosen theme's colour; and the labels.
//
// Template properties of "UISettingController":
//     "skinColor"   one colour per theme, [r, g, b, a], in theme order
//
// The volumes, the language and the signs are the settings panel's (SettingsPanel.h), the same
// as the pause screen's.
//
// With an online side (services/OnlineGames.h) the rows draw closer and an Account row joins
// them: the account's name on a button that opens the account's own panel (UIAccountPanel.h).
// Without one the screen is as it always was.
//
// A language change reaches the menu at once; the volumes, the language, the theme and the
// signs are written to the settings file only on Close. When the controls have left, the menu
// hears MenuStatus::Menu (and removes the screen), and then a changed theme is switched to.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "screens/PanelSlide.h"
#include "screens/SettingsPanel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zt::engine {
class Image;
} // namespace zt::engine

namespace zt {

class ConfigDataController;
class IOnlineGames;
class UIAccountPanel;

class UISettingController : public engine::Component {
public:
    enum class ButtonType : std::int32_t { Close = 0, Review = 1, PrivacyPolicy = 2 };

    static constexpr float goalShowingAlphaColor = 1.0f;
    static constexpr float goalHidingAlphaColor = 0.0f;
    static constexpr float FadeRate = 2.0f; // the background takes half a second either way

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void TapCloseButton();
    void TapReviewButton();
    void TapPrivacyPolicyButton();
    void SetSfxVolume();
    void SetMusicVolume();
    void TapLangLeftButton();
    void TapLangRightButton();
    void TapSkinColorLeft();
    void TapSkinColorRight();
    void SetColorblindToggle();
    // Opens the account's panel; nothing without an online side or while one is open.
    void TapAccountButton();
    UIAccountPanel* AccountPanel() const { return accountPanel.Get(); }

    bool CanUnloadPause = false;

    bool IsTapped(ButtonType button) const { return isTapped[index(button)]; }
    std::int32_t LangId() const { return settings.LangId(); }
    std::int32_t CurrentSkinId() const { return currentSkinId; }
    float BackgroundAlpha() const { return backgroundAlpha; }

private:
    static std::size_t index(ButtonType button) { return static_cast<std::size_t>(button); }
    void findParts();
    void bindControls();
    void setLanguage();
    void afterLanguageChange();
    void stepSkin(std::int32_t step);
    void showSkinColor();
    void stepBackground(float deltaTime);
    void stepClose(float deltaTime);
    void setBackgroundAlpha(float alpha);
    void addAccountRow();
    void showAccountName();

    ConfigDataController* configDataInstance = nullptr;
    engine::SceneObject* MenuObject = nullptr;
    std::int32_t currentSkinId = 0;
    std::int32_t oldSkinId = 0;
    std::vector<engine::Color> skinColor;

    SettingsPanel settings;
    engine::Image* skinImage = nullptr;
    engine::SceneObject* panelObject = nullptr;
    engine::Image* BackGroundImage = nullptr;

    std::array<bool, 5> isTapped{};
    float updateTimeBackgroundColor = 0.0f;
    float backgroundAlpha = 0.0f;
    bool backgroundShown = false;
    bool backgroundHidden = false;

    IOnlineGames* online = nullptr;
    engine::SceneObject* accountRow = nullptr;
    engine::Handle<UIAccountPanel> accountPanel;
    std::string shownAccountName;

    PanelSlide panel;
    float openTime = 0.0f;
    float closeTime = 0.0f;
};

} // namespace zt
