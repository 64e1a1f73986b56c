#pragma once

// The menu's background pieces (the glowing dots, the candy's sweets) stand far behind its
// cards. One that a card or the screen's edge cuts reads as a stray bit: a blob in the gap
// under the logo, half a dot at the edge. So only the pieces that stand whole in the open show;
// the rest wait hidden until the field moves them clear.

#include <vector>

namespace zt::engine {
class SceneObject;
class World;
} // namespace zt::engine

namespace zt {

// The pieces are the grandchildren of `background` that draw a mesh or a sprite; the cards are
// images on a canvas.
void ShowOnlyWholeBackgroundPieces(engine::World& world, engine::SceneObject& background,
                                   const std::vector<const engine::SceneObject*>& cards);

} // namespace zt
