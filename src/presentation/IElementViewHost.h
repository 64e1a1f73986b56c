#pragma once

// What a piece view reads from the game it belongs to: the spin angle that all pieces share, so
// that every cube on the board turns in step. The play controller implements it; reading the
// angle at 360 degrees or more gives 0 (the getter wraps it).

namespace zt {

class IElementViewHost {
public:
    virtual ~IElementViewHost() = default;
    virtual float RotationSpeed() = 0;
};

} // namespace zt
