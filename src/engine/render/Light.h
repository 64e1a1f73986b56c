#pragma once

// A point light as the effects use it: a soft, additive glow around its object, `range` world
// units in radius, as bright as `intensity` (0 shows nothing, 1 and above the full colour). It
// lights up what lies behind it rather than shading the meshes, which is all the burst and
// explosion effects need of a light.

#include "engine/render/Drawable.h"

namespace zt::engine {

class Light : public Drawable {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float range = 1.0f;
    float intensity = 1.0f;

    void Draw(Renderer& renderer, const DrawSpace& space) override;
    // "color", "range", "intensity", "sortingOrder".
    void Configure(const nlohmann::ordered_json& properties) override;
};

} // namespace zt::engine
