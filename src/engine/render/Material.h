#pragma once

// A material is how a mesh or dot is coloured: a base colour and an emission colour that is
// added on top (a glowing piece). Materials are shared: every view of one colour holds the same
// MaterialRef, so changing the material (a background cycling its emission) changes them all.

#include "engine/Math.h"

#include <algorithm>
#include <memory>

namespace zt::engine {

struct Material {
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1}; // alpha unused

    // The colour a surface of this material shows under full light.
    Color Shown() const {
        return {std::min(1.0f, color.r + emission.r), std::min(1.0f, color.g + emission.g),
                std::min(1.0f, color.b + emission.b), color.a};
    }
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(Color color, Color emission = {0, 0, 0, 1}) {
    return std::make_shared<Material>(Material{color, emission});
}

} // namespace zt::engine
