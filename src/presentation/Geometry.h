#pragma once

// Plain points of the board geometry, kept apart from the engine's vectors so the layout tables
// can be used without the engine. Callers convert them into their own vector type.

namespace zt {

struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

} // namespace zt
