#pragma once

// The desktop's clipboard through SDL, installed as the run's clipboard while it lives. It needs
// SDL's video to be running, so the window edition makes it once its window is open.

#include "engine/Clipboard.h"

namespace zt::engine::sdl {

class SdlClipboard final : public Clipboard {
public:
    SdlClipboard();
    ~SdlClipboard() override;
    SdlClipboard(const SdlClipboard&) = delete;
    SdlClipboard& operator=(const SdlClipboard&) = delete;

    bool SetText(const std::string& text) override;
};

} // namespace zt::engine::sdl
