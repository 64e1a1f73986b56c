#include "screens/UISettingController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Slider.h"
#include "engine/render/Toggle.h"
#include "persistence/ConfigDataController.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "presentation/SceneParts.h"
#include "presentation/ThemeSkin.h"
#include "screens/IRecieveMenuStatus.h"
#include "screens/ScreenServices.h"
#include "services/IChangeLanguage.h"
#include "services/Lang.h"
#include "services/ReviewManager.h"
#include "services/WebPage.h"

#include <algorithm>
#include <functional>

namespace zt {
namespace {

constexpr const char* Owner = "UISettingController";

template <typename T> T* componentOf(engine::SceneObject& root, const char* name) {
    engine::SceneObject* object = FindPart(root, name, Owner);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void bindButton(engine::SceneObject& root, const char* name, std::function<void()> action) {
    if (auto* button = componentOf<engine::Button>(root, name)) {
        button->onClick = std::move(action);
    }
}

} // namespace

void UISettingController::Configure(const nlohmann::ordered_json& properties) {
    skinColor.clear();
    const auto colors = properties.find("skinColor");
    if (colors == properties.end() || !colors->is_array()) {
        return;
    }
    for (const auto& entry : *colors) {
        if (!entry.is_array() || entry.size() != 4) {
            platform::Log("UISettingController: a skin colour is not [r, g, b, a]");
            continue;
        }
        skinColor.push_back(engine::Color{entry[0].get<float>(), entry[1].get<float>(),
                                          entry[2].get<float>(), entry[3].get<float>()});
    }
}

// ---------------------------------------------------------------------------------------------
// Opening

void UISettingController::Awake() {
    CanUnloadPause = false;
    findParts();
    langId = CurrentScreenLanguage();
    if (sfxSlider != nullptr) {
        sfxSlider->SetValue(GetSfxVolume(), false);
    }
    if (musicSlider != nullptr) {
        musicSlider->SetValue(GetMusicVolume(), false);
    }
    isTapped.fill(false);
    // Placed before the first frame is drawn, so the controls never show at their resting
    // place before they rise.
    panel.Prepare(panelObject);
    setBackgroundAlpha(0.0f);
    bindControls();
}

void UISettingController::Start() {
    setLanguage();
    configDataInstance = &ConfigDataController::Instance();
    currentSkinId = oldSkinId = configDataInstance->GetSkinId();
    showSkinColor();
    settingToggles = true;
    if (colorblind != nullptr) {
        colorblind->SetIsOn(configDataInstance->GetSign(), false);
    }
    settingToggles = false;
    SetActive(signPattern, configDataInstance->GetSign());
    MenuObject = World().FindWithTag("MenuController");
    if (MenuObject == nullptr) {
        platform::Log("UISettingController: no MenuController in the scene");
    }
}

void UISettingController::findParts() {
    engine::SceneObject& root = Object();
    sfxSlider = componentOf<engine::Slider>(root, "Pause_SfxSlider");
    musicSlider = componentOf<engine::Slider>(root, "Pause_MusicSlider");
    colorblind = componentOf<engine::Toggle>(root, "ColorblindToggle");
    skinImage = componentOf<engine::Image>(root, "SkinColor");
    signPattern = FindPart(root, "SignPattern", Owner);
    engine::SceneObject* background = World().FindWithTag("PanelPauseBackground");
    if (background != nullptr && background->IsDescendantOf(root)) {
        BackGroundImage = background->GetComponent<engine::Image>();
    }
    if (BackGroundImage == nullptr) {
        platform::Log("UISettingController: no image tagged PanelPauseBackground");
    }
    panelObject = World().FindWithTag("PanelPauseFame");
    if (panelObject == nullptr || !panelObject->IsDescendantOf(root)) {
        panelObject = nullptr;
        platform::Log("UISettingController: no panel tagged PanelPauseFame");
    }
}

void UISettingController::bindControls() {
    engine::SceneObject& root = Object();
    bindButton(root, "Pause_Close", [this] { TapCloseButton(); });
    bindButton(root, "Pause_Review", [this] { TapReviewButton(); });
    bindButton(root, "PrivacyPolicy", [this] { TapPrivacyPolicyButton(); });
    bindButton(root, "LangLeft", [this] { TapLangLeftButton(); });
    bindButton(root, "LangRight", [this] { TapLangRightButton(); });
    bindButton(root, "SkinColorLeft", [this] { TapSkinColorLeft(); });
    bindButton(root, "SkinColorRight", [this] { TapSkinColorRight(); });
    if (sfxSlider != nullptr) {
        sfxSlider->onValueChanged = [this](float) { SetSfxVolume(); };
    }
    if (musicSlider != nullptr) {
        musicSlider->onValueChanged = [this](float) { SetMusicVolume(); };
    }
    if (colorblind != nullptr) {
        colorblind->onValueChanged = [this](bool) { SetColorblindToggle(); };
    }
}

void UISettingController::setLanguage() {
    static constexpr std::pair<const char*, const char*> Labels[] = {
        {"Pause_SfxLabel", "SfxSlider"},     {"Pause_MusicLabel", "MusicSlider"},
        {"Pause_CloseLabel", "CloseButton"}, {"Pause_ReviewLabel", "ReviewButton"},
        {"LanguageLabel", "LangLabel"},      {"LanguageSelected", "LangSelected"},
        {"ColorLabel", "ThemeLabel"},        {"ColorblindLabel", "Colorblind"},
        {"PrivacyPolicyLabel", "Privacy"},
    };
    for (const auto& [label, key] : Labels) {
        SetScreenLabel(FindPart(Object(), label, Owner), ScreenMessage(key));
    }
}

void UISettingController::showSkinColor() {
    const auto at = static_cast<std::size_t>(currentSkinId);
    if (skinImage != nullptr && currentSkinId >= 0 && at < skinColor.size()) {
        skinImage->color = skinColor[at];
    }
}

// ---------------------------------------------------------------------------------------------
// Each frame

void UISettingController::Update() {
    if (World().BackKeyDown()) {
        TapCloseButton();
        return;
    }
    const float dt = World().DeltaTime();
    stepBackground(dt);
    openTime += dt;
    panel.StepUp(openTime);
    if (IsTapped(ButtonType::Close)) {
        stepClose(dt);
    }
}

void UISettingController::setBackgroundAlpha(float alpha) {
    backgroundAlpha = alpha;
    if (BackGroundImage != nullptr) {
        BackGroundImage->color.a = alpha;
    }
}

void UISettingController::stepBackground(float deltaTime) {
    if (backgroundShown) {
        return;
    }
    if (updateTimeBackgroundColor <= goalShowingAlphaColor) {
        updateTimeBackgroundColor += FadeRate * deltaTime;
        setBackgroundAlpha(std::min(updateTimeBackgroundColor, goalShowingAlphaColor));
    }
    backgroundShown = updateTimeBackgroundColor > goalShowingAlphaColor;
}

void UISettingController::stepClose(float deltaTime) {
    if (CanUnloadPause) {
        return;
    }
    closeTime += deltaTime;
    panel.StepDown(closeTime);
    if (!backgroundHidden) {
        const float alpha = backgroundAlpha - FadeRate * deltaTime;
        backgroundHidden = alpha < goalHidingAlphaColor;
        setBackgroundAlpha(std::max(alpha, goalHidingAlphaColor));
    }
    // Child 0 leaves last; an empty panel has nothing to wait for.
    if (!panel.DownFinished()) {
        return;
    }
    CanUnloadPause = true;
    // The menu destroys this screen when it hears Menu; what the switch needs is copied first.
    engine::World& world = World();
    const std::int32_t chosen = currentSkinId;
    const bool skinChanged = currentSkinId != oldSkinId;
    if (MenuObject != nullptr) {
        MenuObject->Broadcast(&IRecieveMenuStatus::OnRecieveMenuStatus, MenuStatus::Menu);
    }
    if (skinChanged) {
        ChangeSkin(world, chosen);
    }
}

// ---------------------------------------------------------------------------------------------
// Buttons

void UISettingController::TapCloseButton() {
    if (IsTapped(ButtonType::Close)) {
        return;
    }
    PlayButtonSound();
    if (configDataInstance != nullptr) {
        if (sfxSlider != nullptr) {
            configDataInstance->SetVolumeSfx(sfxSlider->Value());
        }
        if (musicSlider != nullptr) {
            configDataInstance->SetVolumeBgm(musicSlider->Value());
        }
        configDataInstance->SetLangId(langId);
        if (!configDataInstance->SaveData()) {
            platform::Log("UISettingController: the settings could not be saved");
        }
    }
    isTapped[index(ButtonType::Close)] = true;
    updateTimeBackgroundColor = goalShowingAlphaColor;
    backgroundShown = true;
    panel.StopRising();
}

void UISettingController::TapReviewButton() {
    if (IsTapped(ButtonType::Review)) {
        return;
    }
    PlayButtonSound();
    if (ReviewManager* review = ReviewManager::Instance(World())) {
        review->RequestReviewDeepLink();
    }
    isTapped[index(ButtonType::Review)] = true;
}

void UISettingController::TapPrivacyPolicyButton() {
    if (IsTapped(ButtonType::PrivacyPolicy)) {
        return;
    }
    isTapped[index(ButtonType::PrivacyPolicy)] = true;
    PlayButtonSound();
    const std::string address =
        PrivacyPolicyAddress(PrivacyPolicyBaseAddress(), Lang::Instance().GetLangType());
    if (address.empty()) {
        platform::Log("UISettingController: this build has no privacy policy address");
    } else {
        OpenWebPage(address);
    }
    isTapped[index(ButtonType::PrivacyPolicy)] = false;
}

// ---------------------------------------------------------------------------------------------
// Settings

void UISettingController::SetSfxVolume() {
    if (sfxSlider != nullptr) {
        zt::SetSfxVolume(sfxSlider->Value());
    }
}

void UISettingController::SetMusicVolume() {
    if (musicSlider != nullptr) {
        zt::SetMusicVolume(musicSlider->Value());
    }
}

void UISettingController::TapLangLeftButton() {
    langId = PreviousScreenLanguage();
    afterLanguageChange();
}

void UISettingController::TapLangRightButton() {
    langId = NextScreenLanguage();
    afterLanguageChange();
}

void UISettingController::afterLanguageChange() {
    PlayButtonSound();
    setLanguage();
    if (MenuObject != nullptr) {
        MenuObject->Broadcast(&IChangeLanguage::OnChangeLanguage, langId);
    }
}

void UISettingController::TapSkinColorLeft() {
    stepSkin(-1);
}

void UISettingController::TapSkinColorRight() {
    stepSkin(1);
}

// At either end the choice stays where it is and nothing is stored.
void UISettingController::stepSkin(std::int32_t step) {
    PlayButtonSound();
    const auto last = static_cast<std::int32_t>(skinColor.size()) - 1;
    const std::int32_t next = currentSkinId + step;
    if (next < 0 || next > last) {
        currentSkinId = std::clamp(next, 0, std::max(last, 0));
        return;
    }
    currentSkinId = next;
    showSkinColor();
    if (configDataInstance != nullptr) {
        configDataInstance->SetSkinId(currentSkinId);
    }
}

void UISettingController::SetColorblindToggle() {
    if (colorblind == nullptr || settingToggles) {
        return;
    }
    PlayButtonSound();
    const bool isOn = colorblind->IsOn();
    if (configDataInstance != nullptr) {
        configDataInstance->SetSign(isOn);
    }
    SetActive(signPattern, isOn);
}

} // namespace zt
