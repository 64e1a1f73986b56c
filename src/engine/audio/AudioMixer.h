#pragma once

// The audio mixer: every sound source plays through a group, and every group through one of the
// two volume parameters, "VolOfMusic" for the music group and "VolOfSfx" for the effect groups.
// Volumes are decibels from -80 (silent) to 0 (full); a value outside is clamped.
//
// Groups: "Music", "TraceElement", "Trailer", "Explosion", "SoundEffects", "System". A source
// naming any other group plays at the effects volume.
//
// One mixer serves the whole run (sounds outlive scenes), so it is a single instance.

#include <cstdint>
#include <string_view>

namespace zt::engine {

class AudioMixer {
public:
    static constexpr float kMinVolume = -80.0f;
    static constexpr float kMaxVolume = 0.0f;
    static constexpr std::string_view kMusicVolume = "VolOfMusic";
    static constexpr std::string_view kSfxVolume = "VolOfSfx";

    static AudioMixer& Instance();

    // Sets a parameter to decibels clamped to -80..0; false for an unknown name.
    bool SetFloat(std::string_view name, float decibels);
    // The parameter's value; false (out untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& out) const;

    // The linear gain (0..1) a source of that group plays at.
    float GroupGain(std::string_view group) const;
    // Grows whenever a volume changes, so playing sources can tell when to update.
    std::uint64_t Version() const { return version_; }

    // 10^(dB / 20), and exactly 0 at -80 dB and below.
    static float DecibelsToGain(float decibels);

private:
    AudioMixer() = default;
    float music_ = kMaxVolume;
    float sfx_ = kMaxVolume;
    std::uint64_t version_ = 0;
};

} // namespace zt::engine
