#pragma once

// What the level-up flow asks of the level-up window it places: the window itself is a screen
// (screens/UILevelUpController.h), above play, so play finds it on the placed template by this
// interface.

#include "board/Enumerations.h"

#include <cstdint>

namespace zt {

class ILevelUpWindow {
public:
    virtual ~ILevelUpWindow() = default;
    // Called once, before the window first runs: the way of playing, the bonus it counts up and
    // the level just reached.
    virtual void Initialize(PlayMode mode, std::int32_t bonus, std::int32_t levelCount) = 0;
};

} // namespace zt
