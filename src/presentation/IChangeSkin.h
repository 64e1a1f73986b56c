#pragma once

// Told when the player picks another theme on the settings screen. The menu broadcasts it to
// the objects that build themselves from the theme's templates, which then rebuild.

#include <cstdint>

namespace zt {

class IChangeSkin {
public:
    virtual ~IChangeSkin() = default;
    virtual void OnChangeSkin(std::int32_t skinId) = 0;
};

} // namespace zt
