/*
 * Reads the button's world position afresh on each call, storing nothing.
 */
#include "play/ConfirmOk.h"

#include "engine/SceneObject.h"

namespace zt {

engine::Vec3 ConfirmOk::GetStartPos() const {
    return Object().WorldPosition();
}

} // namespace zt
