#pragma once

// Where the tutorial's guidance stands. The guidance lives on the top interface canvas (so a
// marker over an item button shows above the button), while what it points at may be a board
// cell in the world, an interface element on any canvas, or an element on a world canvas. Each
// target is taken to the screen pixel where it shows and from there to the guidance canvas.

#include "engine/Math.h"

#include <optional>

namespace zt::engine {
class Canvas;
class SceneObject;
class World;
} // namespace zt::engine

namespace zt {

// The canvas the guidance hangs on: the one tagged "UICanvas"; nullptr when there is none.
engine::Canvas* GuidanceCanvas(engine::World& world);

// The screen pixel where the object shows; nothing without a camera for a world object.
std::optional<engine::Vec2> ScreenPixelOf(engine::World& world, const engine::SceneObject& object);
std::optional<engine::Vec2> ScreenPixelOfWorldPoint(engine::World& world, engine::Vec3 point);

// The canvas-local point under a screen pixel.
engine::Vec3 CanvasPointAt(const engine::Canvas& canvas, engine::Vec2 pixel);

// Where the words of a control stand on the guidance canvas: the boxes of every shown label
// below (and on) the object, joined; nothing when it has none or cannot be placed.
std::optional<engine::Rect> TextRectOnCanvas(engine::World& world, const engine::Canvas& guidance,
                                             const engine::SceneObject& target);
// The rectangle a sprite of the guidance canvas covers, in its units.
std::optional<engine::Rect> SpriteRectOnCanvas(engine::World& world, const engine::Canvas& guidance,
                                               const engine::SceneObject& sprite);

// How many canvas units one world unit on the board's plane spans, so that guidance drawn in
// world units on the board keeps its size on the canvas. 1 without a camera.
float CanvasUnitsPerWorldUnit(engine::World& world, const engine::Canvas& canvas);

} // namespace zt
