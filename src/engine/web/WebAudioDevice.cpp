/*
 * Passes the engine's audio calls to the page, keeping only a map from resource path to clip id.
 * Voices are not tracked here; their state is asked of the page each time.
 */
#include "engine/web/WebAudioDevice.h"

#include "engine/web/BrowserCalls.h"

namespace zt::engine::web {

WebAudioDevice::WebAudioDevice() {
    SetAudioDevice(this);
}

WebAudioDevice::~WebAudioDevice() {
    // Another device may have been set since; that one must stay in place.
    if (CurrentAudioDevice() == this) {
        SetAudioDevice(nullptr);
    }
}

AudioDevice::ClipId WebAudioDevice::LoadClip(const std::string& resourcePath) {
    if (const auto found = clips_.find(resourcePath); found != clips_.end()) {
        return found->second;
    }
    const ClipId clip = zt_audio_load(resourcePath.c_str());
    // Whatever id comes back is kept, so each path is loaded once.
    clips_.emplace(resourcePath, clip);
    return clip;
}

AudioDevice::VoiceId WebAudioDevice::Play(ClipId clip, bool loop, float gain) {
    if (clip < 0) {
        // IsPlaying and IsPaused answer false for this id without asking the page.
        return -1;
    }
    return zt_audio_play(clip, loop ? 1 : 0, gain);
}

void WebAudioDevice::Pause(VoiceId voice) {
    zt_audio_pause(voice);
}

void WebAudioDevice::Resume(VoiceId voice) {
    zt_audio_resume(voice);
}

void WebAudioDevice::Stop(VoiceId voice) {
    zt_audio_stop(voice);
}

bool WebAudioDevice::IsPlaying(VoiceId voice) const {
    return voice >= 0 && zt_audio_state(voice) == 1;
}

bool WebAudioDevice::IsPaused(VoiceId voice) const {
    return voice >= 0 && zt_audio_state(voice) == 2;
}

void WebAudioDevice::SetGain(VoiceId voice, float gain) {
    zt_audio_gain(voice, gain);
}

} // namespace zt::engine::web
