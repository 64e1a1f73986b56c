#pragma once

// The base of everything that shows on screen. Each frame the frame drawing (WorldDrawing.h)
// finds the drawables of active objects and asks each to draw itself through the space it is in:
// a camera's perspective for objects in the world, a canvas's layout for interface elements.
//
// Order: world drawables are drawn far to near (by the depth of their object), then by
// sortingOrder, then in tree order; on a canvas, in tree order (parents under children, later
// siblings on top), the drawables of one object by their sortingOrder.

#include "engine/Component.h"
#include "engine/render/DrawSpace.h"
#include "engine/render/Renderer.h"

namespace zt::engine {

class Drawable : public Component {
public:
    virtual void Draw(Renderer& renderer, const DrawSpace& space) = 0;

    int sortingOrder = 0;
};

} // namespace zt::engine
