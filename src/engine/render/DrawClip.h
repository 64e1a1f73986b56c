#pragma once

// Limits what an object and every object below it draw to a rectangle fixed in the world, so a
// thing can slide out from behind an edge that nothing on screen draws: the pieces falling into
// the board appear from under its top edge. The rectangle lies on the world plane through the
// object's own depth and does not move with the object; it is seen through whichever space the
// drawables are drawn in, and becomes the pixel rectangle its corners land on.
//
// The nearest enabled clip on the object or an ancestor is the one in force; a disabled one
// clips nothing. Drawing outside the clip is left as it was: nothing is drawn there.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/DrawSpace.h"
#include "engine/render/Renderer.h"

#include <optional>

namespace zt::engine {

class DrawClip : public Component {
public:
    // World x and y of two opposite corners.
    Vec2 min{-1000.0f, -1000.0f};
    Vec2 max{1000.0f, 1000.0f};

    // The pixels the rectangle covers on an output of width × height (clipped to it, so it may
    // be empty); nothing when a corner is behind the viewer, and then no clip applies.
    std::optional<PixelRect> PixelsIn(const DrawSpace& space, int width, int height) const;

    // "min", "max".
    void Configure(const nlohmann::ordered_json& properties) override;
};

} // namespace zt::engine
