/*
 * Plays one clip on whichever device is current, looked up again at each call. The path becomes a
 * device clip id on first need and stays cached until the path changes; Play() turns that id into
 * a voice, and the other controls act on the voice number. Update() has to keep running for a
 * sounding source to follow the mixer's volumes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Properties.h"
#include "engine/Templates.h"
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace zt::engine {

void AudioSource::SetClip(std::string resourcePath) {
    if (resourcePath == clip_) {
        return;
    }
    // Stopping comes before the fields change, and the new path is not looked up until loaded()
    // next runs.
    Stop();
    clip_ = std::move(resourcePath);
    clipLoaded_ = false;
    clipId_ = -1;
}

AudioDevice::ClipId AudioSource::loaded() {
    AudioDevice* device = CurrentAudioDevice();
    if (!device || clip_.empty()) {
        return -1;
    }
    // The flag, not the id, marks the lookup as done, so a missing clip (-1) is not asked for on
    // every Play(). With no device the flag stays false, and a device set later still gets the
    // request.
    if (!clipLoaded_) {
        clipId_ = device->LoadClip(clip_);
        clipLoaded_ = true;
    }
    return clipId_;
}

bool AudioSource::HasClip() {
    return loaded() >= 0;
}

float AudioSource::gain() const {
    // A volume of 0.5 in a group at -20 dB gives 0.5 * 0.1 = 0.05.
    return std::clamp(volume, 0.0f, 1.0f) * AudioMixer::Instance().GroupGain(group);
}

void AudioSource::Play() {
    const AudioDevice::ClipId clip = loaded();
    if (clip < 0) {
        return;
    }
    AudioDevice* device = CurrentAudioDevice();
    device->Stop(voice_);
    // Noted together with the gain passed below, so the next Update() does not send the same gain
    // again.
    mixerVersion_ = AudioMixer::Instance().Version();
    voice_ = device->Play(clip, loop, gain());
}

void AudioSource::Pause() {
    if (AudioDevice* device = CurrentAudioDevice(); device && voice_ >= 0) {
        device->Pause(voice_);
    }
}

void AudioSource::UnPause() {
    if (AudioDevice* device = CurrentAudioDevice(); device && voice_ >= 0) {
        device->Resume(voice_);
    }
}

void AudioSource::Stop() {
    if (AudioDevice* device = CurrentAudioDevice(); device && voice_ >= 0) {
        device->Stop(voice_);
    }
    voice_ = -1;
}

bool AudioSource::IsPlaying() const {
    const AudioDevice* device = CurrentAudioDevice();
    return device && voice_ >= 0 && device->IsPlaying(voice_);
}

bool AudioSource::IsPaused() const {
    const AudioDevice* device = CurrentAudioDevice();
    return device && voice_ >= 0 && device->IsPaused(voice_);
}

void AudioSource::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::Update() {
    // A volume slider moved: follow it while the sound plays.
    if (voice_ >= 0 && mixerVersion_ != AudioMixer::Instance().Version()) {
        mixerVersion_ = AudioMixer::Instance().Version();
        if (AudioDevice* device = CurrentAudioDevice()) {
            device->SetGain(voice_, gain());
        }
    }
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Configure(const nlohmann::ordered_json& properties) {
    std::string path;
    if (ReadString(properties, "clip", path, "AudioSource")) {
        SetClip(std::move(path));
    }
    ReadString(properties, "group", group, "AudioSource");
    ReadBool(properties, "loop", loop, "AudioSource");
    ReadBool(properties, "playOnAwake", playOnAwake, "AudioSource");
    ReadFloat(properties, "volume", volume, "AudioSource");
}

void RegisterAudioComponents(TemplateLibrary& templates) {
    templates.RegisterComponentType<AudioSource>("AudioSource");
}

} // namespace zt::engine
