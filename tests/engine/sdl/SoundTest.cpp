/*
 * Plays clips through sources in a world, on an audio device with silent output, and checks what
 * the sources and the device report. The fixture opens the device before a test creates its
 * sources, and shuts the world down before the device goes. Group volumes live in one mixer shared
 * by the whole process, so they outlast a test: the fixture sets both back to 0 decibels, and the
 * mixer tests set what they need themselves.
 */
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace zt::engine::sdl {
namespace {

// Sources on a world, played through SDL_mixer with the dummy driver: no sound card needed,
// and the channels behave as they do with one.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        // Silent is SDL's dummy driver (SDL_AUDIODRIVER=dummy), whatever the environment says.
        device =
            SdlAudioDevice::Open({ZT_TEST_GENERATED_ASSETS_DIR}, SdlAudioDevice::Output::Silent);
        ASSERT_NE(device, nullptr);
        AudioMixer::Instance().SetFloat(AudioMixer::kSfxVolume, 0.0f);
        AudioMixer::Instance().SetFloat(AudioMixer::kMusicVolume, 0.0f);
    }
    void TearDown() override {
        // The sources are shut down while the device they play on still exists; after the reset
        // they would have nothing left to stop their voices on.
        world.Shutdown();
        device.reset();
    }

    // The world owns the source and the caller gets a reference, which tests go on using after
    // they have added more sources. Nothing plays until Play is called.
    AudioSource& Source(const std::string& clip, bool loop = false) {
        AudioSource& source = world.CreateObject("Source").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.loop = loop;
        return source;
    }

    std::unique_ptr<SdlAudioDevice> device;
    World world;
};

TEST_F(Sound, EffectsPlayPauseResumeAndStop) {
    AudioSource& coin = Source("Audio/Effects/coin");
    // Looped, so the music cannot run out by itself while the test pauses and resumes it.
    AudioSource& music = Source("Audio/Music/moon", true);
    EXPECT_FALSE(coin.IsPlaying());
    coin.Play();
    music.Play();
    EXPECT_TRUE(coin.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());

    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.IsPaused());
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());

    coin.Stop();
    music.Stop();
    EXPECT_FALSE(coin.IsPlaying());
    EXPECT_FALSE(music.IsPlaying());
    // Stopping also ends a pause, which is why the UnPause that follows finds nothing to resume.
    EXPECT_FALSE(music.IsPaused());
    // Resuming a stopped source does not bring it back.
    music.UnPause();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(Sound, EverySynthesisedClipLoads) {
    for (const char* clip :
         {"Audio/Effects/system", "Audio/Effects/explosion_candy", "Audio/Effects/explosion_space",
          "Audio/Effects/explosion", "Audio/Effects/trailer_candy", "Audio/Effects/trailer",
          "Audio/Effects/traceline_candy", "Audio/Effects/traceline_candy_combo",
          "Audio/Effects/traceline_space", "Audio/Effects/traceline_space_combo",
          "Audio/Effects/popup_candy", "Audio/Effects/coin", "Audio/Effects/alarm",
          "Audio/Music/hoshinomatataki_edited", "Audio/Music/moon", "Audio/Music/bird_edited"}) {
        // A clip's samples are read when it first plays.
        const AudioDevice::VoiceId voice = device->Play(device->LoadClip(clip), false, 0.0f);
        EXPECT_GE(voice, 0) << clip;
        // Stopped at once, so the sixteen clips do not pile up on the channels.
        device->Stop(voice);
    }
}

// A run that never plays a sound, with its music or effects off or headless, opens no sound
// output: it neither starts an audio thread nor waits for one at exit.
TEST_F(Sound, NothingOpensTheOutputBeforeTheFirstSoundPlays) {
    AudioSource& coin = Source("Audio/Effects/coin");
    // A source can have its clip before any output is open, since setting it does not read the
    // samples.
    EXPECT_TRUE(coin.HasClip());
    coin.Stop();
    coin.Pause();
    device->PauseAll(true);
    device->PauseAll(false);
    EXPECT_FALSE(coin.IsPlaying());
    EXPECT_FALSE(device->IsOutputOpen());
    coin.Play();
    EXPECT_TRUE(device->IsOutputOpen());
    EXPECT_TRUE(coin.IsPlaying());
}

TEST_F(Sound, AMissingClipLeavesItsSourceSilentWithOneLogLine) {
    // Capture starts before the sources exist, so a line logged on setting the clip would count as
    // much as one logged on playing it.
    test::LogCapture log;
    AudioSource& missing = Source("Audio/Effects/no_such_sound");
    AudioSource& again = Source("Audio/Effects/no_such_sound");
    // A path that climbs out of the asset folder ends like a missing clip: silence and a line in
    // the log.
    AudioSource& outside = Source("../../etc/passwd");
    missing.Play();
    missing.Play();
    again.Play();
    outside.Play();
    EXPECT_FALSE(missing.IsPlaying());
    EXPECT_FALSE(again.IsPlaying());
    EXPECT_FALSE(outside.IsPlaying());
    // Three sources and four calls to Play, but two different paths: a path already reported is
    // not logged again.
    EXPECT_EQ(log.Lines().size(), 2u); // one per missing path
    EXPECT_TRUE(log.Contains("no_such_sound"));
}

TEST_F(Sound, PlayRestartsAndAnotherSourceDoesNotStealTheChannelState) {
    AudioSource& first = Source("Audio/Effects/coin");
    first.Play();
    first.Play(); // from the beginning again, still one sound
    EXPECT_TRUE(first.IsPlaying());
    first.Stop();
    AudioSource& second = Source("Audio/Effects/coin");
    second.Play(); // may take the channel the first one left
    // If the second sound reuses the channel, the first source must still report its own sound as
    // over, not the one now playing there.
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(Sound, PausingTheAppKeepsASourcesOwnPause) {
    AudioSource& held = Source("Audio/Music/moon", true);
    AudioSource& running = Source("Audio/Music/bird_edited", true);
    held.Play();
    running.Play();
    held.Pause();
    device->PauseAll(true);
    EXPECT_FALSE(running.IsPlaying());
    device->PauseAll(false);
    EXPECT_TRUE(running.IsPlaying());
    // The device's pause and a source's own are separate states, so lifting the first leaves the
    // second in force.
    EXPECT_FALSE(held.IsPlaying());
}

TEST_F(Sound, APlayingSourceFollowsItsGroupsVolume) {
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.SetFloat(AudioMixer::kMusicVolume, -20.0f);
    AudioSource& music = Source("Audio/Music/moon", true);
    // The effect is left in its default group, which the music volume does not touch.
    music.group = "Music";
    AudioSource& effect = Source("Audio/Effects/alarm", true);
    music.Play();
    effect.Play();
    // Decibels become gain as 10^(dB / 20), so -20 gives 0.1 and 0 gives 1.
    EXPECT_NEAR(device->Gain(music.Voice()), 0.1f, 0.01f);
    EXPECT_NEAR(device->Gain(effect.Voice()), 1.0f, 0.01f);
    // The music slider moves while both play: only the music follows, on the next frame.
    mixer.SetFloat(AudioMixer::kMusicVolume, -80.0f);
    // A voice keeps its gain until the world steps, when the source passes on the new volume.
    world.StepFrame({}, 0.04f, {100, 100});
    // By the formula -80 decibels would still be 0.0001; the bottom of the range counts as true
    // silence instead.
    EXPECT_EQ(device->Gain(music.Voice()), 0.0f);
    EXPECT_NEAR(device->Gain(effect.Voice()), 1.0f, 0.01f);
    EXPECT_TRUE(music.IsPlaying()); // silent, but still playing
}

TEST(Mixer, VolumesAreClampedToMinus80To0Decibels) {
    AudioMixer& mixer = AudioMixer::Instance();
    struct Case {
        std::string_view parameter;
        float set;
        float read;
    };
    const Case cases[] = {
        {AudioMixer::kSfxVolume, -100.0f, -80.0f}, {AudioMixer::kMusicVolume, 5.0f, 0.0f},
        {AudioMixer::kSfxVolume, -15.0f, -15.0f},  {AudioMixer::kMusicVolume, -80.0f, -80.0f},
        {AudioMixer::kMusicVolume, NAN, -80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.set));
        EXPECT_TRUE(mixer.SetFloat(c.parameter, c.set));
        // A value outside the range, so that a GetFloat that wrote nothing would be noticed.
        float value = 99.0f;
        EXPECT_TRUE(mixer.GetFloat(c.parameter, value));
        EXPECT_EQ(value, c.read);
    }
    float untouched = 7.0f;
    // An unknown name is refused both ways, and the caller's variable keeps what it had.
    EXPECT_FALSE(mixer.SetFloat("VolOfVoices", -3.0f));
    EXPECT_FALSE(mixer.GetFloat("VolOfVoices", untouched));
    EXPECT_EQ(untouched, 7.0f);
}

TEST(Mixer, GroupsFollowTheirParameter) {
    AudioMixer& mixer = AudioMixer::Instance();
    // The two volumes differ, so a group tied to the wrong one would give the wrong gain.
    mixer.SetFloat(AudioMixer::kMusicVolume, -80.0f);
    mixer.SetFloat(AudioMixer::kSfxVolume, -20.0f);
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
    for (const char* group : {"TraceElement", "Trailer", "Explosion", "SoundEffects", "System"}) {
        EXPECT_NEAR(mixer.GroupGain(group), 0.1f, 1e-6f) << group;
    }
    EXPECT_EQ(AudioMixer::DecibelsToGain(0.0f), 1.0f);
}

} // namespace
} // namespace zt::engine::sdl
