#include "screens/ScreenServices.h"

#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "presentation/SceneParts.h"
#include "services/Lang.h"
#include "services/SetVolume.h"
#include "services/SoundController.h"
#include "services/UiServices.h"

namespace zt {

void LoadScreenTexts(engine::World& world) {
    Lang::SetResourceFolder(world.AssetsDir());
    Lang::Instance().LoadData();
}

void UseScreenTexts(engine::World& world) {
    if (Lang::ResourceFolder().empty()) {
        Lang::SetResourceFolder(world.AssetsDir());
        Lang::Instance().LoadData();
    }
}

std::string ScreenText(std::string_view key) {
    return UiText(key);
}

std::string ScreenMessage(std::string_view key) {
    return Lang::Instance().GetMessage(key);
}

std::int32_t CurrentScreenLanguage() {
    return Lang::Instance().CurrentLanguage();
}

std::int32_t NextScreenLanguage() {
    return Lang::Instance().NextLanguage();
}

std::int32_t PreviousScreenLanguage() {
    return Lang::Instance().PreviousLanguage();
}

void SetScreenLabel(engine::SceneObject* label, const std::string& text) {
    SetLabelText(label, text);
    ApplyLanguageFont(label);
}

void PlayButtonSound() {
    if (SoundController* sound = SoundController::Current()) {
        sound->Play(SoundController::AudioSourceType::System);
    }
}

void PlayMenuMusic(engine::World& world) {
    if (SoundController* sound = SoundController::get(world)) {
        sound->SetConfigData(&ConfigDataController::Instance().Data);
        sound->Play(SoundController::AudioSourceType::BGM);
    }
}

void SetSfxVolume(float decibels) {
    SetVolume::SetSfxVolume(decibels);
}

void SetMusicVolume(float decibels) {
    SetVolume::SetMusicVolume(decibels);
}

float GetSfxVolume() {
    return SetVolume::GetSfxVolume();
}

float GetMusicVolume() {
    return SetVolume::GetMusicVolume();
}

} // namespace zt
