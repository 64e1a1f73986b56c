#include "services/SoundController.h"

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "persistence/ConfigDataController.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "services/SetVolume.h"
#include "services/UiServices.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zt {
namespace {

using Kind = SoundController::AudioSourceType;

// A sound output that knows every clip but those it is told are missing, and remembers what
// was started. Like the real one it logs a missing clip once, the first time it is asked for.
class RecordingDevice : public engine::AudioDevice {
public:
    // Fill this before the controller is made: a clip id that was already handed out can still be
    // played.
    std::set<std::string> missing;
    std::vector<std::string> started; // clip paths, in order

    ClipId LoadClip(const std::string& path) override {
        if (missing.contains(path)) {
            // The insert succeeds for the first request of a path and fails for later ones, which
            // is what limits the log to one line per clip.
            if (reported.insert(path).second) {
                platform::Log("audio: no sound " + path);
            }
            // Stands for no clip. It must not be passed on to Play: turned into an index it
            // becomes a huge number, and paths.at throws.
            return -1;
        }
        // The id is the position the path is about to take in paths: 0 for the first clip, 1 for
        // the second. A known path keeps its id and is not pushed again, so the map and the list
        // stay in step.
        const auto [it, added] = clips.try_emplace(path, static_cast<ClipId>(paths.size()));
        if (added) {
            paths.push_back(path);
        }
        return it->second;
    }
    VoiceId Play(ClipId clip, bool, float) override {
        // Every start gets a new voice number, even for the same clip. The fake knows no clip
        // lengths, so a voice counts as playing until it is paused or stopped.
        voices[next] = Voice{paths.at(static_cast<std::size_t>(clip)), false, false};
        started.push_back(voices[next].clip);
        return next++;
    }
    void Pause(VoiceId voice) override {
        find(voice, [](Voice& v) { v.paused = true; });
    }
    void Resume(VoiceId voice) override {
        find(voice, [](Voice& v) { v.paused = false; });
    }
    void Stop(VoiceId voice) override {
        // The voice stays in the map, but both queries answer false from now on, and Resume does
        // not bring it back.
        find(voice, [](Voice& v) { v.stopped = true; });
    }
    bool IsPlaying(VoiceId voice) const override {
        const auto it = voices.find(voice);
        return it != voices.end() && !it->second.stopped && !it->second.paused;
    }
    bool IsPaused(VoiceId voice) const override {
        const auto it = voices.find(voice);
        return it != voices.end() && !it->second.stopped && it->second.paused;
    }
    void SetGain(VoiceId, float) override {}

    // Counts the starts of one clip since the test began or last cleared the list.
    int Starts(const std::string& clip) const {
        int n = 0;
        for (const std::string& c : started) {
            n += c == clip ? 1 : 0;
        }
        return n;
    }

private:
    struct Voice {
        std::string clip;
        bool paused = false;
        bool stopped = false;
    };
    // Applies the change to a known voice and ignores an unknown number, so pausing or stopping a
    // voice that never started does nothing.
    template <typename F> void find(VoiceId voice, F change) {
        if (const auto it = voices.find(voice); it != voices.end()) {
            change(it->second);
        }
    }
    std::map<std::string, ClipId> clips;
    std::vector<std::string> paths;
    // Missing clips already logged. It belongs to the device, so it outlasts a reload of the
    // controller's sounds.
    std::set<std::string> reported;
    std::map<VoiceId, Voice> voices;
    VoiceId next = 1;
};

const std::string kCoin = "Audio/Effects/coin";

// Holds one world with its device, theme and records folder. Tests may change the theme or the
// missing clips before their first call of Controller, which makes the controller.
class SoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetDataFolder(records.Path());
        ConfigDataController::ResetInstance();
        engine::SetAudioDevice(&device);
        // The theme is read through the captured fixture at each call, so a test changes it by
        // assigning the member.
        SoundController::SetThemeSource([this] { return theme; });
    }
    void TearDown() override {
        // The world is shut down while the device is still registered, because its audio sources
        // play through it. The theme source holds a pointer to the fixture and is removed before
        // the fixture dies.
        world.Shutdown();
        SoundController::SetThemeSource(nullptr);
        engine::SetAudioDevice(nullptr);
        ConfigDataController::ResetInstance();
    }

    SoundController& Controller() {
        SoundController* controller = SoundController::get(world);
        // EXPECT and not ASSERT, because a fatal assertion compiles only in a function that
        // returns void.
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    void Frame(float seconds) { world.StepFrame(engine::FrameInput{}, seconds, {320, 568}); }

    test::TemporaryDataFolder records;
    RecordingDevice device;
    std::int32_t theme = 0;
    // Declared last and therefore destroyed first, while the device it plays through still exists.
    engine::World world{ZT_TEST_ASSETS_DIR};
};

TEST_F(SoundControllerTest, OneControllerWithAChannelPerKindForTheTheme) {
    // Set before the first lookup, since the clips are chosen when the controller is made.
    theme = 1; // Space
    SoundController& controller = Controller();
    EXPECT_EQ(SoundController::get(world), &controller);
    EXPECT_EQ(SoundController::Current(), &controller);
    EXPECT_EQ(controller.Status(), SoundController::SoundStatus::Ready);
    EXPECT_EQ(controller.Object().Tag(), "SoundController");

    struct ChannelCase {
        Kind kind;
        std::string clip;
        std::string group;
    };
    // Kinds and groups do not match one to one: both trace lines share a group, as do PopUp with
    // Coin and System with Alarm. PopUp has the candy clip even under this theme.
    const ChannelCase cases[] = {
        {Kind::BGM, "Audio/Music/moon", "Music"},
        {Kind::System, "Audio/Effects/system", "System"},
        {Kind::Explosion, "Audio/Effects/explosion_space", "Explosion"},
        {Kind::Trailer, "Audio/Effects/trailer", "Trailer"},
        {Kind::TraceLine, "Audio/Effects/traceline_space", "TraceElement"},
        {Kind::TraceLineCombo, "Audio/Effects/traceline_space_combo", "TraceElement"},
        {Kind::PopUp, "Audio/Effects/popup_candy", "SoundEffects"},
        {Kind::Coin, kCoin, "SoundEffects"},
        {Kind::Alarm, "Audio/Effects/alarm", "System"},
    };
    for (const ChannelCase& c : cases) {
        const engine::AudioSource* channel = controller.Channel(c.kind);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->Clip(), c.clip);
        EXPECT_EQ(channel->group, c.group);
        EXPECT_EQ(channel->loop, c.kind == Kind::BGM) << c.clip;
    }
    // Nothing starts by itself.
    Frame(0.04f);
    EXPECT_TRUE(device.started.empty());
}

TEST_F(SoundControllerTest, ARepeatOfAnEffectInsideTheGapIsDropped) {
    struct GapCase {
        std::int32_t theme;
        float apart;
        int starts;
    };
    // Each row gives the theme, the seconds between two plays and the starts expected. The times
    // lie clearly to either side of the gap, so float rounding cannot decide a case.
    const GapCase cases[] = {
        {0, 0.03f, 1}, {0, 0.06f, 2}, // Candy: 0.05 seconds
        {2, 0.03f, 1}, {2, 0.06f, 2}, // Black, the same
        {1, 0.2f, 1},  {1, 0.26f, 2}, // Space: 0.25 seconds
    };
    for (const GapCase& c : cases) {
        theme = c.theme;
        // A world of its own gives each case a controller made under its theme, with no earlier
        // play time carried over.
        engine::World local{ZT_TEST_ASSETS_DIR};
        SoundController* controller = SoundController::get(local);
        ASSERT_NE(controller, nullptr);
        device.started.clear();
        controller->Play(Kind::Coin);
        // Only this step moves time on between the two plays.
        local.StepFrame(engine::FrameInput{}, c.apart, {320, 568});
        controller->Play(Kind::Coin);
        EXPECT_EQ(device.Starts(kCoin), c.starts) << "theme " << c.theme << ", " << c.apart;
        local.Shutdown();
    }
}

TEST_F(SoundControllerTest, TheMusicIsNeverRestartedWhilePlaying) {
    SoundController& controller = Controller();
    controller.Play(Kind::BGM);
    Frame(0.04f);
    controller.Play(Kind::BGM);
    EXPECT_EQ(device.started.size(), 1u);
    EXPECT_TRUE(controller.IsPlaying(Kind::BGM));

    controller.Pause(Kind::BGM);
    EXPECT_FALSE(controller.IsPlaying(Kind::BGM));
    // Pausing keeps the voice: it no longer counts as playing, yet it is paused and not stopped,
    // so UnPause can carry on with it.
    EXPECT_TRUE(controller.Channel(Kind::BGM)->IsPaused());
    controller.UnPause(Kind::BGM);
    EXPECT_TRUE(controller.IsPlaying(Kind::BGM));
    controller.Stop(Kind::BGM);
    EXPECT_FALSE(controller.IsPlaying(Kind::BGM));
    controller.Play(Kind::BGM); // stopped music starts again
    // The first Play and the one after Stop make two starts; UnPause added none.
    EXPECT_EQ(device.started.size(), 2u);
}

TEST_F(SoundControllerTest, WithEffectsSwitchedOffAnEffectStopsAndTheMusicPlaysOn) {
    ConfigData config;
    SoundController& controller = Controller();
    // The controller keeps looking at this object, so the switch changed below takes effect
    // without a second call.
    controller.SetConfigData(&config);
    controller.Play(Kind::BGM);
    controller.Play(Kind::Coin);
    ASSERT_TRUE(controller.IsPlaying(Kind::Coin));

    config.IsOnSfx = ConfigData::SwitchType::Off;
    // 0.1 seconds is beyond the 0.05 second gap of this theme, so the next Play is refused because
    // of the switch and not as a repeat.
    Frame(0.1f);
    controller.Play(Kind::Coin);
    // The voice started earlier would still be playing on this device, so a refused Play must also
    // stop its channel.
    EXPECT_FALSE(controller.IsPlaying(Kind::Coin));
    controller.Play(Kind::PopUp);
    EXPECT_FALSE(controller.IsPlaying(Kind::PopUp));
    EXPECT_EQ(device.Starts(kCoin), 1);
    EXPECT_TRUE(controller.IsPlaying(Kind::BGM));

    config.IsOnSfx = ConfigData::SwitchType::On;
    // No frame has passed since the refused Play. That refusal must not count as the last play, or
    // the gap would drop this one.
    controller.Play(Kind::Coin);
    EXPECT_EQ(device.Starts(kCoin), 2);
}

TEST_F(SoundControllerTest, AThemeChangeReloadsAfterASecondAndStartsTheNewMusic) {
    SoundController& controller = Controller();
    Frame(0.04f);
    controller.Play(Kind::BGM);
    ASSERT_EQ(device.Starts("Audio/Music/hoshinomatataki_edited"), 1);

    theme = 1;
    // The old channels are given up at once, so Channel returns null until the loading ends and
    // callers must be ready for that.
    controller.ReloadSounds();
    EXPECT_EQ(controller.Status(), SoundController::SoundStatus::Loading);
    EXPECT_EQ(controller.Channel(Kind::BGM), nullptr);
    // Dropped while loading, whatever the kind.
    controller.Play(Kind::Coin);
    controller.Play(Kind::BGM);
    // 24 frames of 0.04 seconds make 0.96, just short of the second; the next frame completes it.
    for (int frame = 0; frame < 24; ++frame) {
        Frame(0.04f);
        controller.Play(Kind::Coin);
    }
    EXPECT_EQ(device.Starts(kCoin), 0);
    EXPECT_EQ(controller.Status(), SoundController::SoundStatus::Loading);

    Frame(0.04f); // one second after the change
    EXPECT_EQ(controller.Status(), SoundController::SoundStatus::Ready);
    EXPECT_EQ(controller.ThemeId(), 1);
    // The test makes no Play call after the loading ends: the controller itself starts the music
    // of the new theme.
    EXPECT_EQ(device.Starts("Audio/Music/moon"), 1);
    EXPECT_TRUE(controller.IsPlaying(Kind::BGM));
    // The old channels are gone: nine, not eighteen.
    EXPECT_EQ(controller.Object().GetComponents<engine::AudioSource>().size(),
              SoundController::kKinds);
}

TEST_F(SoundControllerTest, AMissingClipStaysSilentWithOneLogLine) {
    // Named before the controller is made, so that its first load already finds the clip missing.
    device.missing.insert("Audio/Effects/explosion_candy");
    test::LogCapture log;
    SoundController& controller = Controller();
    for (int i = 0; i < 3; ++i) {
        controller.Play(Kind::Explosion);
        // Longer than the repeat gap, so each Play is a real attempt and not a dropped repeat.
        Frame(0.1f);
    }
    // The reload asks for the missing clip again, and the full second below lets it finish. The
    // log must still hold a single line, which also shows that the controller adds none of its
    // own.
    controller.ReloadSounds();
    Frame(1.0f);
    Frame(0.1f);
    controller.Play(Kind::Explosion);
    EXPECT_EQ(device.Starts("Audio/Effects/explosion_candy"), 0);
    EXPECT_FALSE(controller.IsPlaying(Kind::Explosion));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("explosion_candy"));
}

TEST_F(SoundControllerTest, AThemeTheGameDoesNotHaveKeepsOnlyTheAlarm) {
    theme = 7;
    SoundController& controller = Controller();
    // Walks all kinds by number from 0. Those without a clip must accept Play quietly, and the
    // alarm must be the one start.
    for (std::size_t i = 0; i < SoundController::kKinds; ++i) {
        const auto kind = static_cast<Kind>(i);
        controller.Play(kind);
    }
    EXPECT_EQ(device.started, (std::vector<std::string>{"Audio/Effects/alarm"}));
}

TEST_F(SoundControllerTest, TheDisplaysPlayThroughTheLiveController) {
    PlayUiSound(UiSound::Coin); // no controller yet: nothing, and no failure
    EXPECT_TRUE(device.started.empty());
    SoundController& controller = Controller();
    PlayUiSound(UiSound::Coin);
    PlayUiSound(UiSound::PopUp);
    EXPECT_EQ(device.started, (std::vector<std::string>{kCoin, "Audio/Effects/popup_candy"}));

    controller.Object().Destroy();
    // The destroyed object gets a frame to go. After that Current must be null and not point at a
    // dead controller, since PlayUiSound goes through it.
    Frame(0.04f);
    EXPECT_EQ(SoundController::Current(), nullptr);
    PlayUiSound(UiSound::Coin);
    EXPECT_EQ(device.started.size(), 2u);
}

TEST_F(SoundControllerTest, WithoutItsTemplateThereIsNoControllerAndOneLogLine) {
    engine::World bare; // no resources
    test::LogCapture log;
    // The caller gets null and has to cope with it; the lookup does not build a controller without
    // the template.
    EXPECT_EQ(SoundController::get(bare), nullptr);
    EXPECT_TRUE(log.Contains("SoundController"));
    bare.Shutdown();
}

TEST(SetVolumeTest, VolumesAreClampedDecibelsOnTheMixer) {
    struct VolumeCase {
        float given;
        float stored;
    };
    // Volumes are kept between -80 and 0 decibels. NaN fails every ordered comparison, so a plain
    // range check can let it through; it has to end up as -80.
    const VolumeCase cases[] = {
        {-100.0f, -80.0f}, {5.0f, 0.0f}, {-15.0f, -15.0f}, {-80.0f, -80.0f}, {NAN, -80.0f},
    };
    for (const VolumeCase& c : cases) {
        SetVolume::SetSfxVolume(c.given);
        SetVolume::SetMusicVolume(c.given);
        EXPECT_EQ(SetVolume::GetSfxVolume(), c.stored) << c.given;
        EXPECT_EQ(SetVolume::GetMusicVolume(), c.stored) << c.given;
    }
    // The two are apart: the effects do not move the music.
    SetVolume::SetSfxVolume(-20.0f);
    SetVolume::SetMusicVolume(-40.0f);
    EXPECT_EQ(SetVolume::GetSfxVolume(), -20.0f);
    EXPECT_EQ(SetVolume::GetMusicVolume(), -40.0f);
    // The gain is 10 to the power of decibels / 20: -40 gives 0.01 and -20 gives 0.1. A group name
    // other than Music, such as the one on the next line, follows the effects volume.
    EXPECT_NEAR(engine::AudioMixer::Instance().GroupGain("Music"), 0.01f, 1e-6f);
    EXPECT_NEAR(engine::AudioMixer::Instance().GroupGain("Coin group"), 0.1f, 1e-6f);

    test::TemporaryDataFolder records;
    // An empty folder and a reset controller make the next Instance start from its defaults and
    // not from values stored earlier.
    platform::SetDataFolder(records.Path());
    ConfigDataController::ResetInstance();
    SetVolume::ApplyStoredVolumes(ConfigDataController::Instance()); // -15 dB each by default
    EXPECT_EQ(SetVolume::GetSfxVolume(), -15.0f);
    EXPECT_EQ(SetVolume::GetMusicVolume(), -15.0f);
    // Drops the shared instance tied to this temporary folder before the folder goes away.
    ConfigDataController::ResetInstance();
}

} // namespace
} // namespace zt
