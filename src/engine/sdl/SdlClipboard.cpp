/*
 * Passes text to SDL's clipboard, reporting failure by a log line and a false result.
 */
#include "engine/sdl/SdlClipboard.h"

#include "platform/Log.h"

#include <SDL.h>

namespace zt::engine::sdl {

SdlClipboard::SdlClipboard() {
    SetClipboard(this);
}

SdlClipboard::~SdlClipboard() {
    // Leaves a clipboard installed later in place.
    if (CurrentClipboard() == this) {
        SetClipboard(nullptr);
    }
}

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        platform::Log(std::string("clipboard: the text could not be copied: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace zt::engine::sdl
