/*
 * Gives the screens their texts, browsed language, sounds and volumes from whichever service is
 * there. Texts and language calls ask the language service first and fall back to the English
 * tables and a language number kept here. That number is shared by all callers, so the arrows of
 * one screen move it for the others too. Volumes go straight to the mixer, clamped on the way in.
 */
#include "screens/ScreenServices.h"

#include "engine/audio/AudioMixer.h"
#include "presentation/SceneParts.h"
#include "presentation/UiServices.h"
#include "services/Lang.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zt {
namespace {

// The sound controller's kinds the screens play.
constexpr UiSound MusicSound = static_cast<UiSound>(0);
constexpr UiSound SystemSound = static_cast<UiSound>(1);

using Entry = std::pair<std::string_view, std::string_view>;

// The English texts of the menu's and the quit dialog's keys, until the language files speak.
constexpr std::array<Entry, 13> EnglishTexts{{
    {"Menu_PlayMode", "Play mode"},
    {"Menu_PlayEasyMoves", "Moves"},
    {"Menu_PlayHardMoves", "Moves (cubes)"},
    {"Menu_PlayTime", "Time"},
    {"Menu_Settings", "Settings"},
    {"Menu_Ranking", "Ranking"},
    {"Menu_Achievements", "Achievements"},
    {"Play", "Play"},
    {"MSG_QuitGame", "Quit the game?"},
    {"Yes", "Yes"},
    {"No", "No"},
    {"NF_Message_GotCoins", "Coins are waiting"},
    {"NF_Message_PlayGetCoins", "Come back and play to collect your coins."},
}};

// The English settings labels, by message key (ReviewButton reads the Review label).
constexpr std::array<Entry, 16> EnglishMessages{{
    {"LangLabel", "Language"},
    {"LangSelected", "English"},
    {"ThemeLabel", "Theme"},
    {"SfxSlider", "Sound effects"},
    {"MusicSlider", "Music"},
    {"CloseButton", "Close"},
    {"RetryButton", "Retry"},
    {"MenuButton", "Menu"},
    {"ResumeButton", "Resume"},
    {"Colorblind", "Colour-blind signs"},
    {"ReviewButton", "Rate the game"},
    {"Quality", "Light quality"},
    {"LQ", "Low"},
    {"MQ", "Mid"},
    {"HQ", "High"},
    {"Privacy", "Privacy"},
}};

// Searches from the front for an exact match, and a key that is not in the table gives the empty
// string. The size is a template parameter so that both tables, of different lengths, can use it.
template <std::size_t N>
std::string lookUp(const std::array<Entry, N>& table, std::string_view key) {
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.first == key; });
    return found != table.end() ? std::string(found->second) : std::string();
}

// Read only while Lang does not exist; after that Lang's own number counts, and the arrows no
// longer move this one.
std::int32_t browsedLanguage = 0;

float mixerValue(std::string_view name) {
    // Set beforehand so that a name for which GetFloat writes nothing reads as full volume instead
    // of an undefined number.
    float value = engine::AudioMixer::kMaxVolume;
    engine::AudioMixer::Instance().GetFloat(name, value);
    return value;
}

void setMixer(std::string_view name, float decibels) {
    engine::AudioMixer::Instance().SetFloat(
        name, std::clamp(decibels, engine::AudioMixer::kMinVolume, engine::AudioMixer::kMaxVolume));
}

} // namespace

// An empty answer counts as no text, so the English table steps in key by key. A key that neither
// source knows gives the empty string.
std::string ScreenText(std::string_view key) {
    std::string text = UiText(key);
    return text.empty() ? lookUp(EnglishTexts, key) : text;
}

// Once the language table is loaded it keeps the browsed language itself, so the labels, the
// font and the texts reloaded when a screen closes all follow the arrows.
std::string ScreenMessage(std::string_view key) {
    return Lang::Exists() ? Lang::Instance().GetMessage(key) : lookUp(EnglishMessages, key);
}

std::int32_t CurrentScreenLanguage() {
    return Lang::Exists() ? Lang::Instance().CurrentLanguage() : browsedLanguage;
}

void LoadScreenLanguage(std::int32_t storedLangId) {
    // The clamp keeps the number within 0 to 11: a stored -1 becomes 0 and a stored 15 becomes 11.
    browsedLanguage = std::clamp(storedLangId, 0, LanguageCount - 1);
    // With -1 nothing is stored, so Lang is not told and keeps the language it already has. Other
    // values reach it as stored, without the clamp above.
    if (Lang::Exists() && storedLangId != -1) {
        Lang::Instance().LangId(storedLangId);
    }
}

std::int32_t NextScreenLanguage() {
    if (Lang::Exists()) {
        return Lang::Instance().NextLanguage();
    }
    // Stops at the last language: 10 becomes 11, and 11 stays 11.
    browsedLanguage = std::min(browsedLanguage + 1, LanguageCount - 1);
    return browsedLanguage;
}

std::int32_t PreviousScreenLanguage() {
    if (Lang::Exists()) {
        return Lang::Instance().PreviousLanguage();
    }
    browsedLanguage = std::max(browsedLanguage - 1, 0);
    return browsedLanguage;
}

void SetScreenLabel(engine::SceneObject* label, const std::string& text) {
    SetLabelText(label, text);
    ApplyLanguageFont(label);
}

void PlayButtonSound() {
    PlayUiSound(SystemSound);
}

void PlayMenuMusic() {
    PlayUiSound(MusicSound);
}

void SetSfxVolume(float decibels) {
    setMixer(engine::AudioMixer::kSfxVolume, decibels);
}

void SetMusicVolume(float decibels) {
    setMixer(engine::AudioMixer::kMusicVolume, decibels);
}

float GetSfxVolume() {
    return mixerValue(engine::AudioMixer::kSfxVolume);
}

float GetMusicVolume() {
    return mixerValue(engine::AudioMixer::kMusicVolume);
}

} // namespace zt
