/*
 * Binds SDL_mixer and SDL_image at run time by filling a table of function pointers for each. Both
 * functions work alike: a function-local static runs the loading lambda once, and later calls only
 * copy the stored reason and hand out the stored table. A failure is kept as well, so a library
 * installed while the program runs is not picked up.
 */
#include "engine/sdl/SideLibraries.h"

#include "platform/SharedLibrary.h"

#include <optional>

namespace zt::engine::sdl {

using platform::SharedLibrary;

const MixerLibrary* Mixer(std::string& error) {
    // Declared before the table because the lambda writes to it; static, so later calls can still
    // report the first failure.
    static std::string reason;
    static const std::optional<MixerLibrary> loaded = []() -> std::optional<MixerLibrary> {
        const std::optional<SharedLibrary> library =
            SharedLibrary::Open("libSDL2_mixer-2.0.so.0", reason);
        if (!library) {
            return std::nullopt;
        }
        MixerLibrary f;
        // The chain stops at the first name that fails to resolve, and the partly filled table is
        // then dropped, so callers never see one.
        const bool all =
            library->Resolve("Mix_OpenAudio", f.OpenAudio) &&
            library->Resolve("Mix_CloseAudio", f.CloseAudio) &&
            library->Resolve("Mix_AllocateChannels", f.AllocateChannels) &&
            library->Resolve("Mix_LoadWAV", f.LoadWAV) &&
            library->Resolve("Mix_FreeChunk", f.FreeChunk) &&
            library->Resolve("Mix_PlayChannel", f.PlayChannel) &&
            library->Resolve("Mix_HaltChannel", f.HaltChannel) &&
            library->Resolve("Mix_Pause", f.Pause) && library->Resolve("Mix_Resume", f.Resume) &&
            library->Resolve("Mix_Playing", f.Playing) &&
            library->Resolve("Mix_Paused", f.Paused) && library->Resolve("Mix_Volume", f.Volume);
        if (!all) {
            reason = "this SDL_mixer lacks a function the game uses";
            return std::nullopt;
        }
        return f;
    }();
    // Assigned on success too, so callers must test the returned pointer, not the text.
    error = reason;
    return loaded ? &*loaded : nullptr;
}

const ImageLibrary* Images(std::string& error) {
    static std::string reason;
    static const std::optional<ImageLibrary> loaded = []() -> std::optional<ImageLibrary> {
        const std::optional<SharedLibrary> library =
            SharedLibrary::Open("libSDL2_image-2.0.so.0", reason);
        if (!library) {
            return std::nullopt;
        }
        ImageLibrary f;
        if (!library->Resolve("IMG_SavePNG", f.SavePNG) ||
            !library->Resolve("IMG_SaveJPG", f.SaveJPG)) {
            reason = "this SDL_image lacks a function the game uses";
            return std::nullopt;
        }
        return f;
    }();
    error = reason;
    // Points into the static, so the caller must not free it.
    return loaded ? &*loaded : nullptr;
}

} // namespace zt::engine::sdl
