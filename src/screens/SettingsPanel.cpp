#include "screens/SettingsPanel.h"

#include "engine/render/Slider.h"
#include "engine/render/Toggle.h"
#include "persistence/ConfigDataController.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenServices.h"

namespace zt {

void SettingsPanel::FindParts(engine::SceneObject& root, std::string_view owner,
                              const PartNames& names) {
    sfxSlider = PartComponent<engine::Slider>(root, "Pause_SfxSlider", owner);
    musicSlider = PartComponent<engine::Slider>(root, "Pause_MusicSlider", owner);
    colorblind = PartComponent<engine::Toggle>(root, names.colorblindToggle, owner);
    signPattern = names.signOptional ? FindOptionalPart(root, names.signPattern)
                                     : FindPart(root, names.signPattern, owner);
}

void SettingsPanel::BindControls(std::function<void()> onLanguage,
                                 std::function<void(bool)> onSigns) {
    languageChanged = std::move(onLanguage);
    signsChanged = std::move(onSigns);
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

void SettingsPanel::ShowCurrent() {
    langId = CurrentScreenLanguage();
    if (sfxSlider != nullptr) {
        sfxSlider->SetValue(GetSfxVolume(), false);
    }
    if (musicSlider != nullptr) {
        musicSlider->SetValue(GetMusicVolume(), false);
    }
}

void SettingsPanel::ShowStored(ConfigDataController& record) {
    config = &record;
    settingToggles = true;
    if (colorblind != nullptr) {
        colorblind->SetIsOn(config->GetSign(), false);
    }
    settingToggles = false;
    SetActive(signPattern, config->GetSign());
}

void SettingsPanel::SetSfxVolume() {
    if (sfxSlider != nullptr) {
        zt::SetSfxVolume(sfxSlider->Value());
    }
}

void SettingsPanel::SetMusicVolume() {
    if (musicSlider != nullptr) {
        zt::SetMusicVolume(musicSlider->Value());
    }
}

void SettingsPanel::TapLangLeftButton() {
    languageMoved(PreviousScreenLanguage());
}

void SettingsPanel::TapLangRightButton() {
    languageMoved(NextScreenLanguage());
}

void SettingsPanel::languageMoved(std::int32_t language) {
    langId = language;
    PlayButtonSound();
    if (languageChanged) {
        languageChanged();
    }
}

void SettingsPanel::SetColorblindToggle() {
    if (colorblind == nullptr || settingToggles) {
        return;
    }
    PlayButtonSound();
    const bool isOn = colorblind->IsOn();
    if (config != nullptr) {
        config->SetSign(isOn);
    }
    SetActive(signPattern, isOn);
    if (signsChanged) {
        signsChanged(isOn);
    }
}

void SettingsPanel::StoreInto(ConfigDataController& record) const {
    if (sfxSlider != nullptr) {
        record.SetVolumeSfx(sfxSlider->Value());
    }
    if (musicSlider != nullptr) {
        record.SetVolumeBgm(musicSlider->Value());
    }
    record.SetLangId(langId);
}

} // namespace zt
