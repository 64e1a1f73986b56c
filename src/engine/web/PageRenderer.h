#pragma once

// What the web backend asks of its renderer beyond the engine's Renderer: a frame begins (the
// canvas may have a new size) and ends (whatever was kept back is handed to the browser).

#include "engine/render/Renderer.h"

namespace zt::engine::web {

class PageRenderer : public Renderer {
public:
    virtual void BeginFrame() = 0;
    virtual void EndFrame() {}
};

} // namespace zt::engine::web
