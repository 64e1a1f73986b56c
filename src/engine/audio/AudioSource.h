#pragma once

// A sound source on a scene object: one clip (by resource path, "Audio/Effects/coin"), played
// through a mixer group, once or looping. Play() starts the clip from the beginning (again, if it
// was playing); Pause() holds it where it is and UnPause() goes on from there; Stop() ends it.
// IsPlaying() is true while it sounds (not while paused). A source whose clip is missing stays
// silent, and the missing clip is logged once.

#include "engine/Component.h"
#include "engine/audio/AudioDevice.h"

#include <string>

namespace zt::engine {

class TemplateLibrary;

class AudioSource : public Component {
public:
    std::string group = "SoundEffects";
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f; // 0..1, on top of the group's volume

    const std::string& Clip() const { return clip_; }
    // Changes the clip; a playing sound of the old clip stops.
    void SetClip(std::string resourcePath);
    bool HasClip(); // the clip exists (loads it when needed)

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const;
    // The device's voice of the current playing (-1 when none), for a device's own checks.
    AudioDevice::VoiceId Voice() const { return voice_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // "clip", "group", "loop", "playOnAwake", "volume".
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    float gain() const;
    AudioDevice::ClipId loaded();

    std::string clip_;
    AudioDevice::ClipId clipId_ = -1;
    bool clipLoaded_ = false;
    AudioDevice::VoiceId voice_ = -1;
    std::uint64_t mixerVersion_ = 0;
};

// Registers "AudioSource" for templates.
void RegisterAudioComponents(TemplateLibrary& templates);

} // namespace zt::engine
