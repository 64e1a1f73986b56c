#pragma once

// The music and the sound effects of the current theme: nine channels, one per kind of sound,
// each an AudioSource on the controller's object routed to its mixer group. Every part of the
// game plays sounds by kind through the one controller; the volumes live on the mixer
// (services/SetVolume.h).
//
// Rules of play:
// - nothing sounds until the channels are loaded (Status Ready); while a theme change reloads
//   them (one second) every request is dropped;
// - the music loops and is never restarted while it plays;
// - an effect sounds only while the settings record's effect switch ("IsOnSfx") is on, and a
//   repeat of the same kind within 0.05 seconds (0.25 in the Space theme) is dropped, so a
//   burst of identical requests sounds once; an effect asked for while the switch is off
//   stops if it is still sounding;
// - a clip that does not exist leaves its channel silent (the sound output logs it once).
//
// The controller lives on a persistent object made from the template "Common/SoundController"
// (an object tagged "SoundController"); get() makes it when there is none. While it lives it
// serves the displays' sounds (services/UiServices.h).

#include "engine/Component.h"
#include "engine/Routine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace zt::engine {
class AudioSource;
class TemplateLibrary;
class World;
} // namespace zt::engine

namespace zt {

struct ConfigData;

class SoundController : public engine::Component {
public:
    enum class AudioSourceType : std::int32_t {
        BGM = 0,
        System = 1,
        Explosion = 2,
        Trailer = 3,
        TraceLine = 4,
        TraceLineCombo = 5,
        PopUp = 6,
        Coin = 7,
        Alarm = 8,
    };
    enum class SoundStatus : std::int32_t { None = 0, Ready = 1, Loading = 2 };

    static constexpr std::size_t kKinds = 9;
    static constexpr float kReloadSeconds = 1.0f;
    static constexpr const char* kTemplate = "Common/SoundController";
    static constexpr const char* kTag = "SoundController";

    // The live controller; made from its template when there is none. nullptr (logged) when
    // the template gives no object tagged "SoundController" with a controller.
    static SoundController* get(engine::World& world);
    // The live controller, or nullptr; never makes one.
    static SoundController* Current();

    // The clip of a kind in a theme (0 Candy, 1 Space, 2 Black); empty when it has none.
    static std::string ClipOf(AudioSourceType kind, std::int32_t themeId);
    // The mixer group a kind plays through.
    static std::string GroupOf(AudioSourceType kind);
    // Seconds before the same effect may sound again.
    static float RepeatGap(std::int32_t themeId);

    // Where the current theme comes from; by default the settings record's skin id.
    static void SetThemeSource(std::function<std::int32_t()> source);

    // The record whose effect switch is read; not owned, must outlive its use (the records
    // live for the whole run). Until one is set the one settings record is read.
    void SetConfigData(const ConfigData* data) { configData = data; }

    void Play(AudioSourceType kind);
    void Pause(AudioSourceType kind);
    void UnPause(AudioSourceType kind);
    void Stop(AudioSourceType kind);
    // Drops the channels, and a second later loads them for the theme now current and starts
    // the music.
    void ReloadSounds();

    SoundStatus Status() const { return status; }
    std::int32_t ThemeId() const { return themeId; }
    bool IsPlaying(AudioSourceType kind) const;
    // The channel of a kind; nullptr while none is loaded.
    engine::AudioSource* Channel(AudioSourceType kind) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::size_t index(AudioSourceType kind) { return static_cast<std::size_t>(kind); }
    void setSounds();
    void removeSounds();
    bool canPlay(AudioSourceType kind) const;
    bool effectsOn() const;
    engine::Routine keepMusicAllowed();
    engine::Routine WaitAndReloadSounds(float seconds);

    SoundStatus status = SoundStatus::None;
    std::array<float, kKinds> soundTimer{};
    std::array<engine::AudioSource*, kKinds> audioSources{};
    const ConfigData* configData = nullptr;
    bool canPlayBGM = false;
    std::int32_t themeId = 0;
    engine::RoutineHandle musicRoutine;
    engine::RoutineHandle reloadRoutine;
};

// Registers "SoundController" and "SetVolume" (and the audio source) for templates.
void RegisterSoundComponents(engine::TemplateLibrary& templates);

} // namespace zt
