#pragma once

// The add-moves item's sparkle: made per use, plays for half a second where it is started and
// then removes itself.
//
// Template type "ItemAddMovesController" (no properties); its particle systems are the sparkle.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace zt {

class ItemAddMovesController : public engine::Component {
public:
    static constexpr float PlaySeconds = 0.5f;

    void StartPlay(engine::Vec3 srcPos);

private:
    engine::Routine WaitAndDestroy(float seconds);

    engine::RoutineHandle destroyRoutine;
};

} // namespace zt
