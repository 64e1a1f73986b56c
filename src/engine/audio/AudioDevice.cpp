/*
 * Keeps the current sound device in one file-local pointer, null until one is set.
 */
#include "engine/audio/AudioDevice.h"

namespace zt::engine {
namespace {
AudioDevice* current = nullptr;
} // namespace

void SetAudioDevice(AudioDevice* device) {
    current = device;
}
AudioDevice* CurrentAudioDevice() {
    return current;
}

} // namespace zt::engine
