#pragma once

// What the menu and the pause screen ask of the language table, the sound controller and the
// volume setter, in one place: loading the texts for a screen, a text by its language key, a
// settings label of the language being browsed, the language arrows, the button sound, the
// music and the two volumes.

#include <cstdint>
#include <string>
#include <string_view>

namespace zt::engine {
class SceneObject;
class World;
} // namespace zt::engine

namespace zt {

// Lang::langMax: English first, Arabic last.
inline constexpr std::int32_t LanguageCount = 12;

// The menu loads the language table afresh (settings record included); a screen inside a game
// uses the table the game loaded, loading it only when there is none yet.
void LoadScreenTexts(engine::World& world);
void UseScreenTexts(engine::World& world);

// A text of the language file by key ("Menu_PlayMode").
std::string ScreenText(std::string_view key);
// A label of the settings-label file in the browsed language ("RetryButton"); any other key
// gives the empty text.
std::string ScreenMessage(std::string_view key);

// The language being browsed. No wrap-around: the first and last language stay where they
// are.
std::int32_t CurrentScreenLanguage();
std::int32_t NextScreenLanguage();
std::int32_t PreviousScreenLanguage();

// Sets the label's text and gives it the language's font; nothing for a missing label.
void SetScreenLabel(engine::SceneObject* label, const std::string& text);

// The click of every screen button (the sound controller's System kind), and the music, which
// also hands the controller the settings record whose effect switch it reads.
void PlayButtonSound();
void PlayMenuMusic(engine::World& world);

// The mixer's two volumes in decibels, clamped to -80..0.
void SetSfxVolume(float decibels);
void SetMusicVolume(float decibels);
float GetSfxVolume();
float GetMusicVolume();

} // namespace zt
