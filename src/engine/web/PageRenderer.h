#pragma once

// What the web backend asks of its renderer beyond the engine's Renderer: a frame begins (the
// canvas may have a new size) and ends (whatever was kept back is handed to the browser), telling
// what the frame put on the canvas.

#include "engine/render/Renderer.h"

namespace zt::engine::web {

// What a frame did to the canvas.
struct FrameShown {
    // A new picture; false when the frame was the one already shown, which then stands (the
    // page's frame loop slows down on a still picture).
    bool changed = true;
    // The picture has the game's own pixels, not only a clear colour (the first picture).
    bool drawn = false;
};

class PageRenderer : public Renderer {
public:
    virtual void BeginFrame() = 0;
    virtual FrameShown EndFrame() = 0;
};

} // namespace zt::engine::web
