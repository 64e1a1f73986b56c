#pragma once

// The volume setter the settings and pause screens carry (template "Common/SoundVolume"): the
// effects and music volumes of the mixer, in decibels from -80 (silent) to 0 (full). A value
// outside is clamped; a value that is no number counts as silent.

#include "engine/Component.h"

namespace zt {

class ConfigDataController;

class SetVolume : public engine::Component {
public:
    static constexpr float minVolume = -80.0f;
    static constexpr float maxVolume = 0.0f;
    static constexpr const char* kTemplate = "Common/SoundVolume";

    static void SetSfxVolume(float value);
    static void SetMusicVolume(float value);
    static float GetSfxVolume();
    static float GetMusicVolume();

    // The stored volumes ("VolumeSfx", "VolumeBgm") onto the mixer, as a scene does when it
    // starts.
    static void ApplyStoredVolumes(const ConfigDataController& config);
};

} // namespace zt
