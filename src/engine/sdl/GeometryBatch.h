#pragma once

// Triangles for SDL's renderer, gathered into as few draws as the order of drawing allows.
// Every SDL_RenderGeometry call is a draw of its own for the graphics driver, and a software
// OpenGL driver pays far more per draw than per triangle: consecutive triangles with the same
// texture and blend mode go out as one draw. Anything else drawn through SDL must Flush first,
// so that what was gathered lands beneath it.

#include <SDL.h>
#include <span>
#include <vector>

namespace zt::engine::sdl {

class GeometryBatch {
public:
    // Adds triangles (three vertices each) drawn with the texture (nullptr: flat colour) and
    // blend mode; draws what was gathered first when either differs.
    void Add(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
             std::span<const SDL_Vertex> triangles);
    // Draws what was gathered; the renderer's draw blend mode is left at SDL_BLENDMODE_BLEND.
    void Flush(SDL_Renderer* renderer);

private:
    std::vector<SDL_Vertex> vertices_; // kept between frames: its room is reused
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
};

} // namespace zt::engine::sdl
