/*
 * Holds the two volumes in decibels and turns them into linear gains on request. SetFloat() raises
 * the version when a stored value really changes, and AudioSource compares that number to learn
 * when its gain is out of date.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace zt::engine {

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    float* parameter = name == kMusicVolume ? &music_ : name == kSfxVolume ? &sfx_ : nullptr;
    if (!parameter) {
        return false;
    }
    // A NaN would otherwise slip through the clamp and silence or deafen for good.
    const float value =
        std::isnan(decibels) ? kMinVolume : std::clamp(decibels, kMinVolume, kMaxVolume);
    // Setting the same value again leaves the version alone, so playing sources have nothing to
    // update.
    if (*parameter != value) {
        *parameter = value;
        ++version_;
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
    if (name == kMusicVolume) {
        out = music_;
        return true;
    }
    if (name == kSfxVolume) {
        out = sfx_;
        return true;
    }
    return false;
}

float AudioMixer::GroupGain(std::string_view group) const {
    return DecibelsToGain(group == "Music" ? music_ : sfx_);
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= kMinVolume) {
        return 0.0f;
    }
    // -20 dB gives 10^(-1) = 0.1 and 0 dB gives 1; the min keeps a positive input from amplifying.
    return std::pow(10.0f, std::min(decibels, kMaxVolume) / 20.0f);
}

} // namespace zt::engine
