/*
 * Measures generated sound effects and music loops against fixed limits on length, loudness and
 * end points. Each test walks a list of resource names and has read() turn the .wav file into
 * floats from -1 up to just under 1. A file that is absent, too short or not RIFF comes back as an
 * empty Clip, so a test must assert that there are samples before it measures them.
 */
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt::engine::sdl {
namespace {

// The clips the build synthesised, read back as plain 16-bit PCM.
struct Clip {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<float> samples;
    // Channels are not divided out, so this is the playing time of a one-channel clip; rate must
    // not be 0.
    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(rate); }
};

// Joins bytes stored lowest first, starting from the highest: 0x44 0xAC gives 0xAC44, which is
// 44100. The cast keeps bytes from 0x80 up from being sign-extended over the others. The caller
// makes sure that at + bytes lies within b.
std::uint32_t word(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

Clip read(const std::string& resource) {
    const auto path = std::filesystem::path(ZT_TEST_GENERATED_ASSETS_DIR) / (resource + ".wav");
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Clip clip;
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") {
        return clip;
    }
    clip.channels = static_cast<int>(word(bytes, 22, 2));
    clip.rate = static_cast<int>(word(bytes, 24, 4));
    clip.bits = static_cast<int>(word(bytes, 34, 2));
    const std::uint32_t size = word(bytes, 40, 4);
    // Ends at the declared data size or the end of the file, whichever comes first; i + 1 keeps an
    // odd last byte from being read as half a sample.
    for (std::size_t i = 44; i + 1 < bytes.size() && i < 44 + size; i += 2) {
        // Going through int16_t restores the sign: 0x8000 is -32768 and becomes -1.0.
        clip.samples.push_back(static_cast<float>(static_cast<std::int16_t>(word(bytes, i, 2))) /
                               32768.0f);
    }
    return clip;
}

float peakOf(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

TEST(SynthesisedClips, EffectsAreShortSoftAndEndInSilence) {
    for (const char* name :
         {"system", "popup_candy", "coin", "alarm", "explosion_candy", "explosion_space",
          "explosion", "trailer_candy", "trailer", "traceline_candy", "traceline_candy_combo",
          "traceline_space", "traceline_space_combo"}) {
        SCOPED_TRACE(name);
        const Clip clip = read(std::string("Audio/Effects/") + name);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_EQ(clip.channels, 1);
        EXPECT_EQ(clip.bits, 16);
        EXPECT_GT(clip.Seconds(), 0.05f);
        EXPECT_LT(clip.Seconds(), 1.0f);
        // Headroom under full scale: no clipping, and no effect louder than the others.
        EXPECT_LE(peakOf(clip.samples), 0.61f);
        EXPECT_GT(peakOf(clip.samples), 0.2f);
        // A first or last sample far from zero would be heard as a click.
        EXPECT_LT(std::abs(clip.samples.front()), 0.01f);
        EXPECT_LT(std::abs(clip.samples.back()), 0.01f);
    }
}

TEST(SynthesisedClips, MusicLoopsLastSecondsAndJoinWithoutAClick) {
    for (const char* name : {"hoshinomatataki_edited", "moon", "bird_edited"}) {
        SCOPED_TRACE(name);
        const Clip clip = read(std::string("Audio/Music/") + name);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_GE(clip.Seconds(), 4.0f);
        EXPECT_LE(clip.Seconds(), 12.0f);
        EXPECT_LE(peakOf(clip.samples), 0.41f);
        // Where the loop wraps, the step from the last sample to the first is no bigger than
        // the steps the music takes anyway.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < clip.samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
        }
        EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largestStep);
    }
}

} // namespace
} // namespace zt::engine::sdl
