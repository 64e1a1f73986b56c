#pragma once

// The pause screen of the game scene, the root of the theme's "/UI/UIPause" template. The game
// controller creates it on the interface canvas when the game pauses; it darkens the board
// behind a blur, slides its panel's buttons up, and offers: resume, retry (a new game of the
// same way of playing), back to the menu, review, the two volumes, the colour-blind signs, the
// light quality and the language.
//
// Parts, by name: the background image tagged "PanelPauseBackground"; the panel tagged
// "PanelPauseFame", whose direct children slide (child i starts 0.05 i seconds late, 200 units
// per frame from 600 below); the buttons "Pause_Resume", "Pause_Retry", "Pause_Menu",
// "Pause_Review", "Pause_LangLeft", "Pause_LangRight"; the sliders "Pause_SfxSlider" and
// "Pause_MusicSlider" (decibels, -80..0); the toggles "Pause_ColorblindToggle",
// "Pause_QualityLow", "Pause_QualityMid", "Pause_QualityHigh"; the sample "Pause_SignPattern";
// and the labels of the language table's settings entries ("Pause_ResumeLabel", ...).
//
// The volumes, the language and the signs are the settings panel's (SettingsPanel.h), the same
// as the settings screen's; here a switch of the signs also reaches the board at once.
//
// Resuming slides the buttons down, and once the first button's delay has run out it sends
// GameStatus::Playing to the game controller, which destroys the screen. Retry and Menu send
// GameStatus::GameEnd, delete the saved game so the interrupted game is not offered again,
// and load "Game" or "Menu" behind the loading screen. Each way out is taken once: after one
// has begun the others are ignored.

#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "screens/PanelSlide.h"
#include "screens/SettingsPanel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zt::engine {
class Image;
class Toggle;
} // namespace zt::engine

namespace zt {

class ConfigDataController;
class PlayerData;

struct TutorialProgress {
    std::int32_t state = 0;
    std::int32_t completed = 0;
    bool operator==(const TutorialProgress&) const = default;
};

// The tutorial progress that leaving for the menu stores: as it stands, except that in the
// middle of the moves-easy remove-item lesson (steps 3 to 5) the lesson starts again from its
// first step (3, with step 2 completed).
TutorialProgress TutorialProgressToStore(PlayTypeMode mode, std::int32_t state,
                                         std::int32_t completed);

class UIPauseController : public engine::Component {
public:
    enum class ButtonType : std::int32_t { None = 0, Menu = 1, Review = 2, Retry = 3, Resume = 4 };

    static constexpr float goalShowingAlphaColor = 0.8f;
    static constexpr float goalHidingAlphaColor = 0.0f;
    static constexpr float TapSeconds = 1.0f;
    static constexpr float LeaveTapSeconds = 10000.0f;
    static constexpr float SceneLoadWait = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void TapResumeButton();
    void TapRetryButton();
    void TapMenuButton();
    void TapReviewButton();
    void SetSfxVolume();
    void SetMusicVolume();
    void TapLangLeftButton();
    void TapLangRightButton();
    void SetColorblindToggle();
    void SendLightQuality(LightQuality quality);

    bool CanUnloadPause = false;
    engine::Handle<engine::SceneObject> PlayerObject;

    bool IsTapped(ButtonType button) const { return isTapped[index(button)]; }
    std::int32_t LangId() const { return settings.LangId(); }
    float BackgroundAlpha() const { return backgroundAlpha; }
    std::size_t PanelChildCount() const { return panel.Size(); }

private:
    static std::size_t index(ButtonType button) { return static_cast<std::size_t>(button); }
    void findParts();
    void bindControls();
    void setLanguage();
    void setQualityToggles(LightQuality quality);
    void chooseQuality(LightQuality quality, bool isOn);
    void leaveFor(ButtonType button, const char* scene);
    engine::Routine waitAndLoad(const char* scene);
    void stepTapLock(float deltaTime);
    void stepBackground(float deltaTime);
    void stepResume(float deltaTime);
    void saveConfigData(ButtonType tappedButtonType);
    void setBlur(bool on);

    engine::SceneObject* gameController = nullptr;
    PlayerData* player = nullptr;
    ConfigDataController* configDataInstance = nullptr;
    std::int32_t themeId = 0;

    SettingsPanel settings;
    std::array<engine::Toggle*, 3> lightQuality{};
    engine::SceneObject* panelObject = nullptr;

    std::array<bool, 5> isTapped{};
    float tapTimer = 0.0f;

    engine::Image* BackGroundImage = nullptr;
    float updateTimeBackgroundColor = 0.0f;
    float backgroundAlpha = 0.0f;
    bool backgroundShown = false;
    bool backgroundHidden = false;

    PanelSlide panel;
    float openTime = 0.0f;
    float resumeTime = 0.0f;
    bool settingQuality = false;
    engine::RoutineHandle leaving;
};

} // namespace zt
