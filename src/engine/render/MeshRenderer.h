#pragma once

// A piece's body in the world: a dot (a sphere, drawn as a smooth circle with a soft highlight)
// or a cube (drawn from its object's rotation, three faces at most, each shaded by how it faces
// the light). `size` is the dot's diameter or the cube's edge in local units; the colour is the
// material's, so every piece sharing a material changes with it.

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

namespace zt::engine {

class MeshRenderer : public Drawable {
public:
    enum class Mesh { Dot, Cube };

    Mesh mesh = Mesh::Dot;
    MaterialRef material = MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f});
    float size = 0.8f;
    // How strongly a dot's highlight shows: 0 draws a flat disc (a theme's plain look).
    float shine = 1.0f;

    void Draw(Renderer& renderer, const DrawSpace& space) override;
    // "mesh" ("Dot", "Cube"), "color", "emission", "size", "shine", "sortingOrder". A template's
    // colours make the component its own material.
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    void drawDot(Renderer& renderer, const DrawSpace& space) const;
    void drawCube(Renderer& renderer, const DrawSpace& space) const;
};

} // namespace zt::engine
