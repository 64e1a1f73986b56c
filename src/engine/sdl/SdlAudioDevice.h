#pragma once

// Sound through SDL2_mixer. Clips are looked up by resource path in the given folders, in
// order, as "<folder>/<path>.wav" (then ".ogg"): the build writes the synthesised clips into the
// generated assets folder. Each playing takes a mixer channel; there are enough channels for
// every source of the game to sound at once.
//
// With the environment variable SDL_AUDIODRIVER=dummy the device opens without a sound card and
// consumes the sound silently (tests, headless runs).

#include "engine/audio/AudioDevice.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace zt::engine::sdl {

class SdlAudioDevice final : public AudioDevice {
public:
    enum class Output { Speakers, Silent };
    // While it lives the device is the run's audio device. The sound output opens when the
    // first clip plays, and a clip's file is read when it first plays: a run that plays nothing
    // opens no output and reads no clip. Without a sound output (one log line, at that first
    // playing) the game runs silent. Silent plays through SDL's dummy driver: sources behave
    // as with speakers and nothing is heard.
    static std::unique_ptr<SdlAudioDevice> Open(std::vector<std::filesystem::path> folders,
                                                Output output = Output::Speakers);
    // Whether a clip has played and opened the sound output.
    bool IsOutputOpen() const;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    ClipId LoadClip(const std::string& resourcePath) override;
    VoiceId Play(ClipId clip, bool loop, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;

    // Pauses or resumes every channel at once (the app going to the background and back).
    void PauseAll(bool paused);
    // The gain (0..1) a voice plays at now; 0 for a voice that is not playing.
    float Gain(VoiceId voice) const;

private:
    struct State;
    explicit SdlAudioDevice(std::unique_ptr<State> state);
    int channelOf(VoiceId voice) const; // -1 once the voice no longer owns its channel
    std::unique_ptr<State> state_;
};

} // namespace zt::engine::sdl
