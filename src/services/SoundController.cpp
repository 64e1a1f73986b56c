#include "services/SoundController.h"

#include "engine/SceneObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "persistence/ConfigDataController.h"
#include "platform/Log.h"
#include "services/SetVolume.h"
#include "services/ThemeId.h"
#include "services/UiServices.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zt {
namespace {

using Kind = SoundController::AudioSourceType;

// One row of the table below. A row's position is the number of its kind, so a change in the order
// of AudioSourceType needs the same change in the rows.
struct KindClips {
    std::string_view group;
    std::array<std::string_view, 3> clips; // Candy, Space, Black
};

// By kind.
constexpr std::array<KindClips, SoundController::kKinds> kClips{{
    {"Music",
     {"Audio/Music/hoshinomatataki_edited", "Audio/Music/moon", "Audio/Music/bird_edited"}},
    {"System", {"Audio/Effects/system", "Audio/Effects/system", "Audio/Effects/system"}},
    {"Explosion",
     {"Audio/Effects/explosion_candy", "Audio/Effects/explosion_space", "Audio/Effects/explosion"}},
    {"Trailer", {"Audio/Effects/trailer_candy", "Audio/Effects/trailer", "Audio/Effects/trailer"}},
    {"TraceElement",
     {"Audio/Effects/traceline_candy", "Audio/Effects/traceline_space",
      "Audio/Effects/traceline_candy"}},
    {"TraceElement",
     {"Audio/Effects/traceline_candy_combo", "Audio/Effects/traceline_space_combo",
      "Audio/Effects/traceline_candy_combo"}},
    {"SoundEffects",
     {"Audio/Effects/popup_candy", "Audio/Effects/popup_candy", "Audio/Effects/popup_candy"}},
    {"SoundEffects", {"Audio/Effects/coin", "Audio/Effects/coin", "Audio/Effects/coin"}},
    {"System", {"Audio/Effects/alarm", "Audio/Effects/alarm", "Audio/Effects/alarm"}},
}};

constexpr float kSpaceRepeatGap = 0.25f;
constexpr float kRepeatGap = 0.05f;
constexpr float kMusicAllowedEvery = 1.0f;

SoundController*& liveController() {
    static SoundController* live = nullptr;
    return live;
}

std::function<std::int32_t()>& themeSource() {
    static std::function<std::int32_t()> source;
    return source;
}

// Asks again on each call. An installed source wins over the settings record.
std::int32_t currentTheme() {
    const auto& source = themeSource();
    return source ? source() : ConfigDataController::Instance().GetSkinId();
}

void installSound(bool on) {
    // An empty set is installed while the returned one is edited. Only playSound changes, and the
    // other services go back as they were returned.
    UiServices services = SetUiServices({});
    if (on) {
        services.playSound = [](UiSound sound) {
            // Looked up on each sound instead of captured, so the hook holds no pointer to a
            // controller that may be gone.
            if (SoundController* controller = SoundController::Current()) {
                // The cast carries the number over unchanged, so UiSound and AudioSourceType must
                // number their sounds alike.
                controller->Play(static_cast<Kind>(sound));
            }
        };
    } else {
        services.playSound = nullptr;
    }
    SetUiServices(std::move(services));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The one controller

SoundController* SoundController::get(engine::World& world) {
    if (SoundController* live = liveController()) {
        return live;
    }
    RegisterSoundComponents(world.Templates());
    engine::SceneObject* made = world.Instantiate(kTemplate);
    if (made != nullptr) {
        world.DontDestroyOnLoad(*made);
    }
    // The result comes from the tag, not from the object just made, so a failed instantiation
    // needs no return of its own: it ends in the log line below unless another tagged object is
    // found.
    engine::SceneObject* tagged = world.FindWithTag(kTag);
    SoundController* controller =
        tagged != nullptr ? tagged->GetComponent<SoundController>() : nullptr;
    if (controller == nullptr) {
        platform::Log("SoundController: no object tagged SoundController with a controller; the "
                      "game plays no sound");
    }
    return controller;
}

SoundController* SoundController::Current() {
    return liveController();
}

std::string SoundController::ClipOf(AudioSourceType kind, std::int32_t themeId) {
    const std::size_t i = index(kind);
    // A negative kind becomes a huge unsigned index, so this one comparison rejects both ends of
    // the range.
    if (i >= kKinds) {
        return {};
    }
    if (themeId < 0 || themeId > 2) {
        // A theme the game does not have: every channel but the alarm stays silent.
        return kind == Kind::Alarm ? std::string(kClips[i].clips[0]) : std::string();
    }
    // Explosion in theme 1 reads row 2, clip 1: Audio/Effects/explosion_space.
    return std::string(kClips[i].clips[static_cast<std::size_t>(themeId)]);
}

std::string SoundController::GroupOf(AudioSourceType kind) {
    const std::size_t i = index(kind);
    return i < kKinds ? std::string(kClips[i].group) : std::string("SoundEffects");
}

float SoundController::RepeatGap(std::int32_t themeId) {
    return themeId == static_cast<std::int32_t>(ThemesType::Space) ? kSpaceRepeatGap : kRepeatGap;
}

void SoundController::SetThemeSource(std::function<std::int32_t()> source) {
    themeSource() = std::move(source);
}

// ---------------------------------------------------------------------------------------------
// Life

void SoundController::Awake() {
    if (liveController() != nullptr && liveController() != this) {
        // A second template copy: the first keeps the sound, this one stays silent.
        platform::Log("SoundController: one is already playing; this copy stays silent");
        // Status is still None and the channels are null here, so Play on this copy returns at
        // once.
        return;
    }
    liveController() = this;
    installSound(true);
    musicRoutine = StartRoutine(keepMusicAllowed());
    status = SoundStatus::None;
    setSounds();
    soundTimer.fill(0.0f);
}

void SoundController::OnDestroy() {
    // Only the live controller clears the pointer and the hook. Without this test, destroying a
    // silent copy would mute the one that plays.
    if (liveController() == this) {
        liveController() = nullptr;
        installSound(false);
    }
}

void SoundController::Update() {
    const float dt = World().DeltaTime();
    for (float& timer : soundTimer) {
        if (timer > 0.0f) {
            // Stops at exactly zero, which Play takes as ready. With frames of 0.016 seconds a gap
            // of 0.05 goes 0.034, 0.018, 0.002, 0 and is over after four updates.
            timer = std::max(0.0f, timer - dt);
        }
    }
}

engine::Routine SoundController::keepMusicAllowed() {
    while (true) {
        // The flag starts false, so canPlay refuses the music until this routine has taken its
        // first step.
        canPlayBGM = true;
        co_await engine::WaitSeconds(kMusicAllowedEvery);
    }
}

void SoundController::setSounds() {
    status = SoundStatus::Loading;
    // Read once per load and kept, so the clips and the repeat gap belong to the same theme until
    // the next reload.
    themeId = currentTheme();
    for (std::size_t i = 0; i < kKinds; ++i) {
        const auto kind = static_cast<Kind>(i);
        // Adds a new source on each pass and overwrites the stored pointer, so channels from an
        // earlier load must go through removeSounds first.
        engine::AudioSource& channel = Object().AddComponent<engine::AudioSource>();
        channel.group = GroupOf(kind);
        channel.loop = kind == Kind::BGM;
        channel.playOnAwake = false;
        channel.SetClip(ClipOf(kind, themeId));
        audioSources[i] = &channel;
    }
    status = SoundStatus::Ready;
}

void SoundController::removeSounds() {
    // A reference to the array entry, so that clearing it below leaves no pointer to a destroyed
    // channel and a second call finds nothing to do.
    for (engine::AudioSource*& channel : audioSources) {
        if (channel != nullptr) {
            channel->Stop();
            channel->Destroy();
            channel = nullptr;
        }
    }
}

void SoundController::ReloadSounds() {
    status = SoundStatus::Loading;
    removeSounds();
    // Cancels a reload still waiting. Two finishing routines would each add a full set of
    // channels, and the first set would lose its pointers. A second call 0.4 seconds after the
    // first loads the channels 1.4 seconds after the first.
    StopRoutine(reloadRoutine);
    reloadRoutine = StartRoutine(WaitAndReloadSounds(kReloadSeconds));
}

engine::Routine SoundController::WaitAndReloadSounds(float seconds) {
    co_await engine::WaitSeconds(seconds);
    setSounds();
    // Must follow setSounds, because Play drops requests until the status is Ready.
    Play(Kind::BGM);
}

// ---------------------------------------------------------------------------------------------
// Playing

bool SoundController::effectsOn() const {
    const ConfigData& data =
        configData != nullptr ? *configData : ConfigDataController::Instance().Data;
    return data.CanPlaySfx();
}

bool SoundController::canPlay(AudioSourceType kind) const {
    if (status != SoundStatus::Ready) {
        return false;
    }
    // The effect switch does not reach the music, which depends on canPlayBGM alone.
    return kind == Kind::BGM ? canPlayBGM : effectsOn();
}

engine::AudioSource* SoundController::Channel(AudioSourceType kind) const {
    const std::size_t i = index(kind);
    return i < kKinds ? audioSources[i] : nullptr;
}

bool SoundController::IsPlaying(AudioSourceType kind) const {
    const engine::AudioSource* channel = Channel(kind);
    return channel != nullptr && channel->IsPlaying();
}

void SoundController::Play(AudioSourceType kind) {
    engine::AudioSource* channel = Channel(kind);
    if (status != SoundStatus::Ready || channel == nullptr) {
        return;
    }
    if (!canPlay(kind)) {
        if (channel->IsPlaying()) {
            channel->Stop();
        }
        return;
    }
    if (kind == Kind::BGM) {
        if (!channel->IsPlaying()) {
            channel->Play();
        }
        return;
    }
    // The index is in range here: Channel returns null for a kind outside the table, and that case
    // has already left.
    float& timer = soundTimer[index(kind)];
    if (timer <= 0.0f) {
        channel->Play();
        // Set only when the effect really starts, so dropped repeats do not extend the gap. With a
        // gap of 0.05, requests at 0, 0.03 and 0.06 seconds play, drop and play.
        timer = RepeatGap(themeId);
    }
}

// Pause, UnPause and Stop share one guard: the channel exists, the kind may play now, and the
// channel is in the state the call would change.
void SoundController::Pause(AudioSourceType kind) {
    engine::AudioSource* channel = Channel(kind);
    if (channel != nullptr && canPlay(kind) && channel->IsPlaying()) {
        channel->Pause();
    }
}

void SoundController::UnPause(AudioSourceType kind) {
    engine::AudioSource* channel = Channel(kind);
    if (channel != nullptr && canPlay(kind) && !channel->IsPlaying()) {
        channel->UnPause();
    }
}

void SoundController::Stop(AudioSourceType kind) {
    engine::AudioSource* channel = Channel(kind);
    if (channel != nullptr && canPlay(kind) && channel->IsPlaying()) {
        channel->Stop();
    }
}

// Each name is checked first, so repeated calls, such as those from get, do not register a type
// twice.
void RegisterSoundComponents(engine::TemplateLibrary& templates) {
    if (!templates.IsRegistered("AudioSource")) {
        engine::RegisterAudioComponents(templates);
    }
    if (!templates.IsRegistered("SoundController")) {
        templates.RegisterComponentType<SoundController>("SoundController");
    }
    if (!templates.IsRegistered("SetVolume")) {
        templates.RegisterComponentType<SetVolume>("SetVolume");
    }
}

} // namespace zt
