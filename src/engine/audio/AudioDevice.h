#pragma once

// The sound output of the run, behind which SDL2_mixer sits (engine/sdl/SdlAudioDevice.h).
// Sources play clips on voices: a voice is one playing of one clip, named by a number that is
// never reused, so a source can ask about its own playing even after the channel under it went
// to another sound. A run without a device is silent: sources do nothing and never play.

#include <string>

namespace zt::engine {

class AudioDevice {
public:
    using ClipId = int;   // -1: no clip
    using VoiceId = long; // -1: not playing

    virtual ~AudioDevice() = default;
    // The clip of a resource path such as "Audio/Effects/coin"; -1 when there is no such sound
    // (one log line per path, the first time it is asked for).
    virtual ClipId LoadClip(const std::string& resourcePath) = 0;
    // Starts the clip from its beginning; -1 when it cannot play.
    virtual VoiceId Play(ClipId clip, bool loop, float gain) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Sounding now: started, not paused, not stopped, not finished.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
};

// nullptr removes it. Not owned.
void SetAudioDevice(AudioDevice* device);
AudioDevice* CurrentAudioDevice();

} // namespace zt::engine
