#include "screens/UIPauseController.h"

#include "board/Vocabulary.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Toggle.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "platform/Log.h"
#include "play/GameController.h"
#include "play/GameScene.h"
#include "play/IChangeColorblind.h"
#include "play/IChangeLightQuality.h"
#include "play/PlayerData.h"
#include "presentation/IReceiveGameStatus.h"
#include "presentation/SceneParts.h"
#include "screens/SceneController.h"
#include "screens/SceneLoading.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenServices.h"
#include "screens/ScreenTemplates.h"
#include "services/ReviewManager.h"
#include "services/ThemeId.h"

#include <algorithm>
#include <functional>
#include <string>

namespace zt {
namespace {

constexpr const char* Owner = "UIPauseController";

// The remove-item lesson of the moves-easy tutorial (ItemRemoveElement, ItemRemoveConfirm,
// ItemRemoveTapElement): leaving in the middle of it starts it again from its first step.
constexpr std::int32_t RemoveItemFirstStep = 3;
constexpr std::int32_t RemoveItemLastStep = 5;
// One below the lesson's first step, so the lesson counts as not yet done when it starts again.
constexpr std::int32_t RemoveItemCompletedStep = 2;

// A part the theme switched off counts as left out.
template <typename T> T* optionalComponentOf(engine::SceneObject& root, const char* name) {
    engine::SceneObject* object = FindOptionalPart(root, name);
    return object != nullptr && object->ActiveSelf() ? object->GetComponent<T>() : nullptr;
}

void bindButton(engine::SceneObject& root, const char* name, std::function<void()> action) {
    BindButton(root, name, Owner, std::move(action));
}

} // namespace

// Decides what to store when the player leaves during a tutorial. In MovesEasy, state 4 with 3
// completed becomes 3 with 2, and both ends of the range, 3 and 5, count as inside. State 6, or
// state 4 in another mode, is returned unchanged.
TutorialProgress TutorialProgressToStore(PlayTypeMode mode, std::int32_t state,
                                         std::int32_t completed) {
    if (mode == PlayTypeMode::MovesEasy && state >= RemoveItemFirstStep &&
        state <= RemoveItemLastStep) {
        return {RemoveItemFirstStep, RemoveItemCompletedStep};
    }
    return {state, completed};
}

// ---------------------------------------------------------------------------------------------
// Opening

void UIPauseController::Awake() {
    CanUnloadPause = false;
    setBlur(true);
    findParts();
    UseScreenTexts(World());
    settings.ShowCurrent();
    isTapped.fill(false);
    tapTimer = 0.0f;
    // Placed before the first frame is drawn, so the buttons never show at their resting place
    // before they rise.
    panel.Prepare(panelObject);
    backgroundAlpha = 0.0f;
    if (BackGroundImage != nullptr) {
        BackGroundImage->color.a = 0.0f;
    }
    bindControls();
}

void UIPauseController::Start() {
    gameController = World().FindWithTag("GameController");
    if (auto* controller =
            gameController != nullptr ? gameController->GetComponent<GameController>() : nullptr) {
        player = controller->Player();
        if (engine::SceneObject* object = controller->PlayerObject()) {
            PlayerObject = MakeHandle(*object);
        }
    } else {
        platform::Log("UIPauseController: no GameController in the scene");
    }
    configDataInstance = &ConfigDataController::Instance();
    settings.ShowStored(*configDataInstance);
    themeId = configDataInstance->GetSkinId();
    setLanguage();
    settingQuality = true;
    setQualityToggles(GetLightQuality(configDataInstance->GetLightQuality(themeId)));
    settingQuality = false;
}

void UIPauseController::findParts() {
    engine::SceneObject& root = Object();
    settings.FindParts(root, Owner,
                       {.colorblindToggle = "Pause_ColorblindToggle",
                        .signPattern = "Pause_SignPattern",
                        .signOptional = true,
                        .langLeft = "Pause_LangLeft",
                        .langRight = "Pause_LangRight"});
    // A theme offers the qualities it can show (Candy has no High).
    lightQuality = {optionalComponentOf<engine::Toggle>(root, "Pause_QualityLow"),
                    optionalComponentOf<engine::Toggle>(root, "Pause_QualityMid"),
                    optionalComponentOf<engine::Toggle>(root, "Pause_QualityHigh")};
    const SlidingScreenParts parts = FindSlidingScreenParts(root, Owner);
    BackGroundImage = parts.background;
    panelObject = parts.panel;
}

void UIPauseController::bindControls() {
    engine::SceneObject& root = Object();
    bindButton(root, "Pause_Resume", [this] { TapResumeButton(); });
    bindButton(root, "Pause_Retry", [this] { TapRetryButton(); });
    bindButton(root, "Pause_Menu", [this] { TapMenuButton(); });
    bindButton(root, "Pause_Review", [this] { TapReviewButton(); });
    bindButton(root, "Pause_LangLeft", [this] { TapLangLeftButton(); });
    bindButton(root, "Pause_LangRight", [this] { TapLangRightButton(); });
    settings.BindControls([this] { setLanguage(); },
                          [this](bool isOn) {
                              if (engine::SceneObject* object = PlayerObject.Get()) {
                                  object->Broadcast(&IChangeColorblind::OnChangeColorblind, isOn);
                              }
                          });
    for (std::size_t i = 0; i < lightQuality.size(); ++i) {
        if (lightQuality[i] != nullptr) {
            lightQuality[i]->onValueChanged = [this, i](bool on) {
                chooseQuality(static_cast<LightQuality>(i), on);
            };
        }
    }
}

void UIPauseController::setLanguage() {
    struct Entry {
        const char* label;
        const char* key;
        bool optional;
    };
    static constexpr Entry Labels[] = {
        {"Pause_MenuLabel", "MenuButton", false},
        {"Pause_RetryLabel", "RetryButton", false},
        {"Pause_ResumeLabel", "ResumeButton", false},
        {"Pause_ReviewLabel", "ReviewButton", false},
        {"Pause_SfxLabel", "SfxSlider", false},
        {"Pause_MusicLabel", "MusicSlider", false},
        {"Pause_ColorblindLabel", "Colorblind", false},
        {"LanguageLabel", "LangLabel", false},
        {"LanguageSelected", "LangSelected", false},
        {"Pause_QualityLabel", "Quality", true},
        {"Pause_LQ", "LQ", true},
        {"Pause_MQ", "MQ", true},
        {"Pause_HQ", "HQ", true},
    };
    for (const Entry& entry : Labels) {
        if (std::string_view(entry.key) == "HQ" && themeId == ToInt(ThemesType::Candy)) {
            continue;
        }
        engine::SceneObject* label = entry.optional ? FindOptionalPart(Object(), entry.label)
                                                    : FindPart(Object(), entry.label, Owner);
        SetScreenLabel(label, ScreenMessage(entry.key));
    }
}

// ---------------------------------------------------------------------------------------------
// Each frame

void UIPauseController::Update() {
    const float dt = World().DeltaTime();
    stepTapLock(dt);
    stepBackground(dt);
    // StepUp takes the total time since opening, not this frame's share.
    openTime += dt;
    panel.StepUp(openTime);
    // The closing movement advances only while the Resume slot is set, so TapSeconds has to last
    // longer than the panel's longest down delay.
    if (IsTapped(ButtonType::Resume)) {
        stepResume(dt);
    }
    // Handled after the steps above, so a resume by the back key starts to move on the next frame.
    if (World().BackKeyDown()) {
        TapResumeButton();
    }
}

// All buttons share one timer, so a later tap restarts it. With 0.02 left and a frame of 0.03 the
// timer falls to -0.01, is set to 0, and the first tapped slot is released.
void UIPauseController::stepTapLock(float deltaTime) {
    if (tapTimer <= 0.0f) {
        return;
    }
    tapTimer -= deltaTime;
    if (tapTimer <= 0.0f) {
        tapTimer = 0.0f;
        const auto first = std::find(isTapped.begin(), isTapped.end(), true);
        if (first != isTapped.end()) {
            *first = false;
        }
    }
}

// Fades the background in at one unit of alpha per second. Starting from 0 with a goal of 0.5 and
// frames of 0.2 seconds, alpha goes 0.2, 0.4, then 0.5 because the time of 0.6 is capped, and the
// fade is done.
void UIPauseController::stepBackground(float deltaTime) {
    if (backgroundShown) {
        return;
    }
    if (updateTimeBackgroundColor <= goalShowingAlphaColor) {
        updateTimeBackgroundColor += deltaTime;
        backgroundAlpha = std::min(updateTimeBackgroundColor, goalShowingAlphaColor);
        if (BackGroundImage != nullptr) {
            BackGroundImage->color.a = backgroundAlpha;
        }
    }
    // A time exactly at the goal counts as unfinished and takes one more frame.
    backgroundShown = updateTimeBackgroundColor > goalShowingAlphaColor;
}

void UIPauseController::stepResume(float deltaTime) {
    if (CanUnloadPause) {
        return;
    }
    resumeTime += deltaTime;
    panel.StepDown(resumeTime);
    if (!backgroundHidden) {
        backgroundAlpha -= deltaTime;
        backgroundHidden = backgroundAlpha < goalHidingAlphaColor;
        backgroundAlpha = std::max(backgroundAlpha, goalHidingAlphaColor);
        if (BackGroundImage != nullptr) {
            BackGroundImage->color.a = backgroundAlpha;
        }
    }
    // Child 0 waits longest; once its delay is over the board may take the screen back.
    const float longest = panel.LongestDownDelay();
    if (resumeTime >= longest) {
        setBlur(false);
        CanUnloadPause = true;
        if (gameController != nullptr) {
            gameController->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus,
                                      GameStatus::Playing);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The ways out

void UIPauseController::TapResumeButton() {
    // Also stops a second tap or back key press during the closing movement from starting it over.
    if (IsTapped(ButtonType::Resume) || leaving) {
        return;
    }
    PlayButtonSound();
    saveConfigData(ButtonType::Resume);
    tapTimer = TapSeconds;
    isTapped[index(ButtonType::Resume)] = true;
    // Reaching the goal time would not end the fade in by itself, as stepBackground goes on at
    // equality. The flag ends it, so it cannot work against the fade out in stepResume.
    updateTimeBackgroundColor = goalShowingAlphaColor;
    backgroundShown = true;
    // Update keeps calling StepUp, so the rise has to be stopped before StepDown takes over the
    // panel.
    panel.StopRising();
}

void UIPauseController::TapRetryButton() {
    // Retry does not touch the stored tutorial progress; saveConfigData writes that for Menu only.
    leaveFor(ButtonType::Retry, GameSceneName);
}

void UIPauseController::TapMenuButton() {
    leaveFor(ButtonType::Menu, MenuSceneName);
}

void UIPauseController::leaveFor(ButtonType button, const char* scene) {
    // One way out only: a second load, or a resume after GameEnd, would leave the game in two
    // directions at once.
    if (IsTapped(button) || leaving || IsTapped(ButtonType::Resume)) {
        return;
    }
    tapTimer = LeaveTapSeconds;
    if (Object().Parent() != nullptr) {
        InstantiateScreenTemplate(World(), themeId, "/Menu/Loading", Object().Parent());
    }
    SetActive(panelObject, false);
    if (gameController != nullptr) {
        gameController->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, GameStatus::GameEnd);
    }
    PlayButtonSound();
    saveConfigData(button);
    isTapped[index(button)] = true;
    leaving = StartRoutine(waitAndLoad(scene));
}

// The routine holds only the pointer to the name, so the text must outlive the wait; the callers
// pass the scene name constants.
engine::Routine UIPauseController::waitAndLoad(const char* scene) {
    co_await engine::NextFrame();
    // The game data file goes before the load starts, so the next scene cannot pick up the game
    // that was just left.
    GameDataController::Instance().RemoveFile();
    co_await LoadSceneInBackground(World(), scene, SceneLoadWait);
}

// Leaves the pause screen open. The tap locks only this button for TapSeconds, also when there is
// no ReviewManager to ask.
void UIPauseController::TapReviewButton() {
    if (IsTapped(ButtonType::Review)) {
        return;
    }
    PlayButtonSound();
    if (ReviewManager* review = ReviewManager::Instance(World())) {
        review->RequestReviewDeepLink();
    }
    tapTimer = TapSeconds;
    isTapped[index(ButtonType::Review)] = true;
}

void UIPauseController::saveConfigData(ButtonType tappedButtonType) {
    if (configDataInstance == nullptr) {
        return;
    }
    settings.StoreInto(*configDataInstance);
    // A game without a running tutorial has nothing to add, and its End must not overwrite
    // progress the game kept aside (a tutorial this game did not run).
    if (tappedButtonType == ButtonType::Menu && player != nullptr && player->IsTutorialRunning()) {
        const TutorialProgress progress = TutorialProgressToStore(
            player->GetPlayTypeMode(), player->TutorialState(), player->CompletedTutorialState());
        configDataInstance->SetTutorialStatus(player->GetPlayType(), player->GetPlayMode(),
                                              progress.state, progress.completed);
    }
    if (!configDataInstance->SaveData()) {
        platform::Log("UIPauseController: the settings could not be saved");
    }
}

// ---------------------------------------------------------------------------------------------
// Settings

void UIPauseController::SetSfxVolume() {
    settings.SetSfxVolume();
}

void UIPauseController::SetMusicVolume() {
    settings.SetMusicVolume();
}

void UIPauseController::TapLangLeftButton() {
    settings.TapLangLeftButton();
}

void UIPauseController::TapLangRightButton() {
    settings.TapLangRightButton();
}

void UIPauseController::SetColorblindToggle() {
    settings.SetColorblindToggle();
}

// The three toggles are one choice: the chosen one stays on, the others go off, and tapping the
// chosen one again keeps it.
void UIPauseController::chooseQuality(LightQuality quality, bool isOn) {
    if (settingQuality) {
        return;
    }
    if (!isOn) {
        settingQuality = true;
        if (engine::Toggle* toggle = lightQuality[static_cast<std::size_t>(quality)]) {
            toggle->SetIsOn(true, false);
        }
        settingQuality = false;
        return;
    }
    PlayButtonSound();
    if (configDataInstance != nullptr) {
        configDataInstance->SetLightQuality(ToInt(quality), themeId);
    }
    settingQuality = true;
    setQualityToggles(quality);
    settingQuality = false;
    SendLightQuality(quality);
}

// Qualities the theme leaves out are null and skipped. The comparison switches on the matching
// toggle and switches off the others in one pass.
void UIPauseController::setQualityToggles(LightQuality quality) {
    for (std::size_t i = 0; i < lightQuality.size(); ++i) {
        if (lightQuality[i] != nullptr) {
            lightQuality[i]->SetIsOn(i == static_cast<std::size_t>(quality), false);
        }
    }
}

void UIPauseController::SendLightQuality(LightQuality quality) {
    if (engine::SceneObject* object = PlayerObject.Get()) {
        object->Broadcast(&IChangeLightQuality::OnChangeLightQuality, quality);
    }
}

void UIPauseController::setBlur(bool on) {
    // Without a main camera the blur is skipped and the screen works as usual.
    if (engine::Camera* camera = engine::Camera::Main(World())) {
        camera->SetBlur(on);
    }
}

} // namespace zt
