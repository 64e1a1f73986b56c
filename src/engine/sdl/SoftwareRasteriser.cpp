/*
 * Tells whether an SDL renderer draws on the CPU, first by SDL's own name for it, then, for
 * OpenGL, by the driver's GL_RENDERER text. When a query fails or gives no text, the answer is
 * false.
 */
#include "engine/sdl/SoftwareRasteriser.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <string>

namespace zt::engine::sdl {

bool NamesSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The unsigned char parameter matters: tolower on a negative char is undefined. Lower-casing
    // lets "Software Rasterizer" match "software".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string_view word : {"llvmpipe", "softpipe", "software", "swrast"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool RendersOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return false;
    }
    const std::string_view name = info.name;
    if (name == "software") {
        return true;
    }
    // The prefix takes in "opengl", "opengles" and "opengles2"; other backends have no GL string
    // to ask for.
    if (!name.starts_with("opengl")) {
        return false;
    }
    // The renderer's context is the current one right after it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text != nullptr && NamesSoftwareRasteriser(reinterpret_cast<const char*>(text));
}

} // namespace zt::engine::sdl
