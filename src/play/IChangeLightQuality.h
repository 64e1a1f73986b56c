#pragma once

// Sent to the play controller's object when the light quality is chosen on the pause screen,
// so the board's effects follow it at once.

#include "board/Enumerations.h"

namespace zt {

class IChangeLightQuality {
public:
    virtual ~IChangeLightQuality() = default;
    virtual void OnChangeLightQuality(LightQuality quality) = 0;
};

} // namespace zt
