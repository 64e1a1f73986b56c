#pragma once

// Told when the player changes the light quality on the pause screen; the play controller
// applies it to the frame rate, the fog and the effects at once.

#include "board/Enumerations.h"

namespace zt {

class IChangeLightQuality {
public:
    virtual ~IChangeLightQuality() = default;
    virtual void OnChangeLightQuality(LightQuality quality) = 0;
};

} // namespace zt
