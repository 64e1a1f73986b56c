#include "screens/SettingsPanel.h"

#include "engine/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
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
    if (!names.langLeft.empty()) {
        langLeft = arrowOf(FindPart(root, names.langLeft, owner));
    }
    if (!names.langRight.empty()) {
        langRight = arrowOf(FindPart(root, names.langRight, owner));
    }
}

SettingsPanel::Arrow SettingsPanel::arrowOf(engine::SceneObject* object) {
    Arrow arrow{object, {}};
    auto walk = [&](auto& self, engine::SceneObject& o) -> void {
        if (auto* image = o.GetComponent<engine::Image>()) {
            arrow.alphas.push_back(image->color.a);
        }
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            self(self, o.Child(i));
        }
    };
    if (object != nullptr) {
        walk(walk, *object);
    }
    return arrow;
}

void SettingsPanel::enable(Arrow& arrow, bool enabled) {
    if (arrow.object == nullptr) {
        return;
    }
    if (auto* button = arrow.object->GetComponent<engine::Button>()) {
        button->interactable = enabled;
    }
    std::size_t next = 0;
    auto walk = [&](auto& self, engine::SceneObject& o) -> void {
        if (auto* image = o.GetComponent<engine::Image>(); image && next < arrow.alphas.size()) {
            image->color.a = arrow.alphas[next++] * (enabled ? 1.0f : DisabledAlpha);
        }
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            self(self, o.Child(i));
        }
    };
    walk(walk, *arrow.object);
}

void SettingsPanel::showArrowEnds() {
    enable(langLeft, langId > 0);
    enable(langRight, langId < LanguageCount - 1);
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
    showArrowEnds();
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
    showArrowEnds();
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
