#pragma once

// What the menu and the pause screen need from the language, the sound and the mixer, in one
// place: a text by its language key, a settings label of the language being browsed, the
// browsed language and its arrows, the button sound, the music, and the two volumes.
//
// The language table and the sound controller install themselves behind the displays' seam
// (presentation/UiServices.h); until they do, these speak English for every language, keep
// the template fonts and play through the displays' sound hook, which is silent. The language
// being browsed is kept here: it starts at the stored language and moves by the arrows, clamped
// to the first and last of the twelve languages.

#include <cstdint>
#include <string>
#include <string_view>

namespace zt::engine {
class SceneObject;
}

namespace zt {

inline constexpr std::int32_t LanguageCount = 12;

// A text of the language file by key ("Menu_PlayMode").
std::string ScreenText(std::string_view key);
// A label of the settings-label file in the browsed language ("RetryButton"); any other key
// gives the empty text.
std::string ScreenMessage(std::string_view key);

// The language being browsed; LoadScreenLanguage takes it from the stored "LangId" (-1, none
// stored, reads as English).
std::int32_t CurrentScreenLanguage();
void LoadScreenLanguage(std::int32_t storedLangId);
// No wrap-around: the first and last language stay where they are.
std::int32_t NextScreenLanguage();
std::int32_t PreviousScreenLanguage();

// Sets the label's text and gives it the language's font; nothing for a missing label.
void SetScreenLabel(engine::SceneObject* label, const std::string& text);

// The click of every screen button (the sound controller's System kind) and the music.
void PlayButtonSound();
void PlayMenuMusic();

// The mixer's two volumes in decibels, clamped to -80..0.
void SetSfxVolume(float decibels);
void SetMusicVolume(float decibels);
float GetSfxVolume();
float GetMusicVolume();

} // namespace zt
