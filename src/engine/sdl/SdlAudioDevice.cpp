/*
 * Plays clips through mixer channels and hands out voice numbers to control them. LoadClip turns a
 * resource path into an index shared by the file and sample lists; Play uses that index, opening
 * the output and reading the samples if this is their first use. Play then records the new voice
 * number against its channel, and the later calls search that record, so a number whose channel
 * has gone to another sound does nothing. The mixer pointer is set only while the output is open,
 * which each path checks before using it.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include "engine/sdl/SideLibraries.h"
#include "platform/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <map>

namespace zt::engine::sdl {
namespace {

constexpr int kChannels = 32;

// Gains outside 0..1 are clamped, then scaled to the mixer's whole steps of 0..128: 0.5 gives 64,
// and 0.3 gives 38.4, rounded to 38.
int mixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

struct SdlAudioDevice::State {
    std::vector<std::filesystem::path> folders;
    Output output = Output::Speakers;
    // The output opens with the first sound played: a run that plays nothing never waits for an
    // audio thread, at start or at exit.
    enum class Device { Closed, Open, Failed } device = Device::Closed;
    // Set while the device is open.
    const MixerLibrary* mix = nullptr;
    // Holds -1 for paths that were not found, so a missing clip is searched for and logged once.
    std::map<std::string, ClipId> byPath;
    // A clip's file, and its samples once it has been played.
    std::vector<std::filesystem::path> files;
    std::vector<Mix_Chunk*> clips;
    // The voice last started on each channel, -1 for none. A sound that ends by itself leaves its
    // number here until the channel is used again.
    std::vector<VoiceId> channelVoice = std::vector<VoiceId>(kChannels, -1);
    // Paused by their source, as opposed to by the whole app going to the background.
    std::vector<bool> heldBySource = std::vector<bool>(kChannels, false);
    // Counts up with each playing, so an old number cannot match the channel's next sound.
    VoiceId nextVoice = 0;

    bool openDevice() {
        if (device != Device::Closed) {
            return device == Device::Open;
        }
        // Set before the attempt, so each early return below leaves it in place and later plays
        // neither retry nor log again.
        device = Device::Failed;
        std::string error;
        const MixerLibrary* mixer = Mixer(error);
        if (mixer == nullptr) {
            platform::Log("sound: " + error + "; the game runs silent");
            return false;
        }
        if (output == Output::Silent) {
            // Over whatever the environment names: a silent device must never be heard.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        }
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (output == Output::Silent) {
            // The override is needed only while the driver is being chosen; left on, it would also
            // govern a later start of SDL audio.
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (!started) {
            platform::Log(std::string("sound: no audio output, the game runs silent: ") +
                          SDL_GetError());
            return false;
        }
        // Closing waits for the audio thread to finish its buffer; nobody hears a silent one's
        // latency, so it gets a short buffer and a run ends sooner.
        const int samples = output == Output::Silent ? 256 : 1024;
        // At 44100 frames a second, 1024 frames last about 23 ms and 256 about 6 ms.
        if (mixer->OpenAudio(44100, AUDIO_S16SYS, 2, samples) != 0) {
            platform::Log(
                std::string("sound: cannot open the audio device, the game runs silent: ") +
                Mix_GetError());
            // The destructor skips a device that is not open, so the subsystem started above has
            // to be given back here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        mixer->AllocateChannels(kChannels);
        mix = mixer;
        device = Device::Open;
        return true;
    }

    // The clip's samples, read on its first playing; nullptr when they cannot be read (one log
    // line, and the clip stays silent).
    Mix_Chunk* samples(ClipId clip) {
        // Needs an open output and an index in range; Play checks both first.
        const auto index = static_cast<std::size_t>(clip);
        if (clips[index] == nullptr && !files[index].empty()) {
            clips[index] = mix->LoadWAV(files[index].string().c_str());
            if (clips[index] == nullptr) {
                platform::Log("sound: cannot read " + files[index].string() + ": " +
                              Mix_GetError());
                // An empty path marks the clip as unreadable, so later plays skip both the read
                // and the log line.
                files[index].clear();
            }
        }
        return clips[index];
    }

    ~State() {
        if (device != Device::Open) {
            return;
        }
        // Channels stop before their samples are freed, and the samples go while the mixer is
        // still open.
        mix->HaltChannel(-1);
        for (Mix_Chunk* chunk : clips) {
            if (chunk != nullptr) {
                mix->FreeChunk(chunk);
            }
        }
        mix->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::vector<std::filesystem::path> folders,
                                                     Output output) {
    auto state = std::make_unique<State>();
    state->folders = std::move(folders);
    state->output = output;
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(state)));
}

bool SdlAudioDevice::IsOutputOpen() const {
    return state_->device == State::Device::Open;
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<State> state) : state_(std::move(state)) {
    SetAudioDevice(this);
}

SdlAudioDevice::~SdlAudioDevice() {
    // A device installed after this one stays in place.
    if (CurrentAudioDevice() == this) {
        SetAudioDevice(nullptr);
    }
}

AudioDevice::ClipId SdlAudioDevice::LoadClip(const std::string& resourcePath) {
    if (const auto found = state_->byPath.find(resourcePath); found != state_->byPath.end()) {
        return found->second;
    }
    ClipId id = -1;
    // A resource path names a sound below the asset folders; one that climbs out of them is
    // not a sound of the game.
    const std::filesystem::path relative(resourcePath);
    // Any ".." part is refused, even in "a/../b", which would stay inside the folder.
    const bool inside =
        !relative.is_absolute() &&
        std::none_of(relative.begin(), relative.end(),
                     [](const std::filesystem::path& part) { return part == ".."; });
    // Folder order outweighs extension: an .ogg in the first folder wins over a .wav in the
    // second.
    for (const auto& folder : inside ? state_->folders : std::vector<std::filesystem::path>{}) {
        for (const char* extension : {".wav", ".ogg"}) {
            const std::filesystem::path file = folder / (resourcePath + extension);
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) {
                continue;
            }
            // The id is the index both lists are about to fill, so they must grow together: with
            // two clips held, the next is 2.
            id = static_cast<ClipId>(state_->files.size());
            state_->files.push_back(file);
            state_->clips.push_back(nullptr);
            break;
        }
        if (id >= 0) {
            break;
        }
    }
    if (id < 0) {
        platform::Log("sound: no clip '" + resourcePath + "'; its source stays silent");
    }
    state_->byPath.emplace(resourcePath, id);
    return id;
}

AudioDevice::VoiceId SdlAudioDevice::Play(ClipId clip, bool loop, float gain) {
    // The clip is checked first, so playing a missing one never opens the output.
    if (clip < 0 || clip >= static_cast<ClipId>(state_->clips.size()) || !state_->openDevice()) {
        return -1;
    }
    Mix_Chunk* samples = state_->samples(clip);
    if (samples == nullptr) {
        return -1;
    }
    // Channel -1 asks the mixer for a free one; a loop count of -1 repeats without end and 0 plays
    // once.
    const int channel = state_->mix->PlayChannel(-1, samples, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        platform::Log(std::string("sound: no free channel: ") + Mix_GetError());
        return -1;
    }
    state_->mix->Volume(channel, mixVolume(gain));
    // A flag left by the channel's previous sound would make PauseAll(false) skip this one.
    state_->heldBySource[static_cast<std::size_t>(channel)] = false;
    const VoiceId voice = state_->nextVoice++;
    state_->channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlAudioDevice::channelOf(VoiceId voice) const {
    // Free channels hold -1, so searching for a negative voice would match one of them. A result
    // of 0 or more also means the output is open, which lets callers use the mixer without a
    // check.
    if (voice < 0) {
        return -1;
    }
    const auto& voices = state_->channelVoice;
    const auto found = std::find(voices.begin(), voices.end(), voice);
    return found == voices.end() ? -1 : static_cast<int>(found - voices.begin());
}

void SdlAudioDevice::Pause(VoiceId voice) {
    if (const int channel = channelOf(voice); channel >= 0) {
        state_->mix->Pause(channel);
        state_->heldBySource[static_cast<std::size_t>(channel)] = true;
    }
}

void SdlAudioDevice::Resume(VoiceId voice) {
    if (const int channel = channelOf(voice); channel >= 0) {
        state_->mix->Resume(channel);
        state_->heldBySource[static_cast<std::size_t>(channel)] = false;
    }
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (const int channel = channelOf(voice); channel >= 0) {
        state_->mix->HaltChannel(channel);
        state_->channelVoice[static_cast<std::size_t>(channel)] = -1;
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    const int channel = channelOf(voice);
    // The mixer counts a paused channel as playing, so both questions are needed to tell the two
    // states apart.
    return channel >= 0 && state_->mix->Playing(channel) != 0 && state_->mix->Paused(channel) == 0;
}

bool SdlAudioDevice::IsPaused(VoiceId voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && state_->mix->Playing(channel) != 0 && state_->mix->Paused(channel) != 0;
}

void SdlAudioDevice::SetGain(VoiceId voice, float gain) {
    if (const int channel = channelOf(voice); channel >= 0) {
        state_->mix->Volume(channel, mixVolume(gain));
    }
}

float SdlAudioDevice::Gain(VoiceId voice) const {
    const int channel = channelOf(voice);
    // Volume -1 reads the setting without changing it. The answer is in steps of 1/128, so a gain
    // set to 0.3 reads back as 38/128, about 0.297.
    return channel < 0 ? 0.0f
                       : static_cast<float>(state_->mix->Volume(channel, -1)) /
                             static_cast<float>(MIX_MAX_VOLUME);
}

void SdlAudioDevice::PauseAll(bool paused) {
    if (!IsOutputOpen()) {
        return;
    }
    if (paused) {
        state_->mix->Pause(-1);
        return;
    }
    // Resuming all channels in one call would also wake those their sources had paused.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!state_->heldBySource[static_cast<std::size_t>(channel)]) {
            state_->mix->Resume(channel);
        }
    }
}

} // namespace zt::engine::sdl
