#pragma once

// SDL_mixer and SDL_image, opened when first used rather than linked: with the decoders and
// encoders they bring (about twenty libraries) they were a quarter of what a start loaded, and a
// run that plays no sound and writes no image (most headless runs and tests) needs neither.

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <string>

namespace zt::engine::sdl {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
};

struct ImageLibrary {
    decltype(&IMG_SavePNG) SavePNG = nullptr;
    decltype(&IMG_SaveJPG) SaveJPG = nullptr;
};

// Each library's functions, opened on the first call, or nullptr with the reason in error when
// it cannot be loaded or lacks one of them (asked again, the same answer).
const MixerLibrary* Mixer(std::string& error);
const ImageLibrary* Images(std::string& error);

} // namespace zt::engine::sdl
