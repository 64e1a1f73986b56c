/*
 * Triangles wait in vertices_ under one texture and blend mode until either changes or Flush() is
 * called. The texture is held as a bare pointer, so it must stay alive until then.
 */
#include "engine/sdl/GeometryBatch.h"

namespace zt::engine::sdl {

void GeometryBatch::Add(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
                        std::span<const SDL_Vertex> triangles) {
    if (triangles.empty()) {
        return;
    }
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) {
        Flush(renderer);
    }
    texture_ = texture;
    blend_ = blend;
    vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
}

void GeometryBatch::Flush(SDL_Renderer* renderer) {
    if (vertices_.empty()) {
        return;
    }
    // SDL takes the blend mode from the texture when there is one, and from the renderer for
    // untextured geometry.
    if (texture_ != nullptr) {
        SDL_SetTextureBlendMode(texture_, blend_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, blend_);
    }
    SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    vertices_.clear();
}

} // namespace zt::engine::sdl
