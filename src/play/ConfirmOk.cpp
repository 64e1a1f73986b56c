#include "play/ConfirmOk.h"

#include "engine/SceneObject.h"

namespace zt {} // namespace zt
