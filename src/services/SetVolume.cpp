/*
 * Passes the effects and music volumes to and from the one audio mixer and keeps no copy, so all
 * SetVolume components read and write the same two parameters.
 */
#include "services/SetVolume.h"

#include "engine/audio/AudioMixer.h"
#include "persistence/ConfigDataController.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

// Comparisons with NaN are false, so the clamp alone could let one through to the mixer. 3 becomes
// 0 and -100 becomes -80.
float clamped(float value) {
    return std::isnan(value) ? SetVolume::minVolume
                             : std::clamp(value, SetVolume::minVolume, SetVolume::maxVolume);
}

float parameter(std::string_view name) {
    // Reads as silent if the mixer leaves the value unwritten.
    float value = SetVolume::minVolume;
    engine::AudioMixer::Instance().GetFloat(name, value);
    return value;
}

} // namespace

void SetVolume::SetSfxVolume(float value) {
    engine::AudioMixer::Instance().SetFloat(engine::AudioMixer::kSfxVolume, clamped(value));
}

void SetVolume::SetMusicVolume(float value) {
    engine::AudioMixer::Instance().SetFloat(engine::AudioMixer::kMusicVolume, clamped(value));
}

float SetVolume::GetSfxVolume() {
    return parameter(engine::AudioMixer::kSfxVolume);
}

float SetVolume::GetMusicVolume() {
    return parameter(engine::AudioMixer::kMusicVolume);
}

void SetVolume::ApplyStoredVolumes(const ConfigDataController& config) {
    SetSfxVolume(config.GetVolumeSfx());
    SetMusicVolume(config.GetVolumeBgm());
}

} // namespace zt
