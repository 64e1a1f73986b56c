#pragma once

// Whether the renderer SDL gave a window draws on the CPU: SDL's own software renderer, or an
// OpenGL driver that emulates a GPU (Mesa's llvmpipe and softpipe on a machine without one).
// Such a window is better drawn the way the offscreen image is (SdlRenderer.h).

#include <string_view>

struct SDL_Renderer;

namespace zt::engine::sdl {

// From the driver's GL_RENDERER text ("llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
// "Software Rasterizer", ...).
bool NamesSoftwareRasteriser(std::string_view glRenderer);

// Asks the renderer (an OpenGL one through its current context) which it is.
bool RendersOnTheCpu(SDL_Renderer* renderer);

} // namespace zt::engine::sdl
