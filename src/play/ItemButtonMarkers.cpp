/*
 * Records the marker's position once, so later movement of the button leaves GetStartPos
 * unchanged.
 */
#include "play/ItemButtonMarkers.h"

#include "engine/SceneObject.h"

namespace zt {

void AddMoves::Start() {
    startPos = Object().WorldPosition();
}

} // namespace zt
