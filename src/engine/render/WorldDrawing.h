#pragma once

// Turns the world into a picture: each frame, every camera (in depth order) clears to its
// background colour, draws the world drawables far to near, applies its image effects and draws
// the canvases rendered with it; then the overlay canvases are drawn in sortingOrder. A world
// without a camera shows black under its overlays. A drawable under a DrawClip is drawn with
// the renderer's clip set to it; no clip outlives the camera or canvas that set it.

#include "engine/Input.h"
#include "engine/render/Renderer.h"

#include <functional>

namespace zt::engine {

class Camera;
class Canvas;
class Drawable;
class SceneObject;
class World;

// One whole frame into renderer (which must be ready for it).
void DrawWorld(World& world, Renderer& renderer);
// One camera's part of a frame: background, world, effects, its camera canvases.
void DrawCamera(World& world, Camera& camera, Renderer& renderer);

// Every object that is active in the hierarchy, the persistent objects first and then the
// running scenes, in tree order; visit returns false to skip the object's children.
void ForEachActiveObject(const World& world, const std::function<bool(SceneObject&)>& visit);

} // namespace zt::engine
