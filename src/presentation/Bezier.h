#pragma once

// The cubic curve the flying pieces follow, in the standard Bernstein form. The parameter may run
// slightly past 1 (the flights end at 1.03), where the curve carries on in its own direction.

#include "engine/Math.h"

namespace zt {

struct CubicBezier {
    engine::Vec3 p0;
    engine::Vec3 p1;
    engine::Vec3 p2;
    engine::Vec3 p3;

    engine::Vec3 At(float t) const {
        const float u = 1.0f - t;
        return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) +
               p3 * (t * t * t);
    }
};

} // namespace zt
