#pragma once

// Sound through the browser's Web Audio. A clip of resource path "Audio/Effects/coin" is the
// page's file "Audio/Effects/coin.wav" (the generated clips, copied beside the page), fetched
// and decoded in the background: a voice started before its clip arrives starts when it does.
// The browser keeps the page silent until the player first touches it.

#include "engine/audio/AudioDevice.h"

#include <map>
#include <string>

namespace zt::engine::web {

class WebAudioDevice final : public AudioDevice {
public:
    // Becomes the run's audio device while it lives.
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    ClipId LoadClip(const std::string& resourcePath) override;
    VoiceId Play(ClipId clip, bool loop, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;

private:
    std::map<std::string, ClipId> clips_;
};

} // namespace zt::engine::web
