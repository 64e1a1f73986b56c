#pragma once

// The glowing piece the add-moves item sends from its button to the moves counter. Made per
// use; when it arrives it starts the theme's add-moves sparkle at the counter and removes itself.
//
// Template type "ItemAddMovesAttackController" (no properties).

#include "engine/Component.h"
#include "engine/Math.h"
#include "presentation/Bezier.h"

#include <optional>

namespace zt {

class ItemAddMovesAttackController : public engine::Component {
public:
    static constexpr float Speed = 1.5f;
    static constexpr float EndTime = 1.03f;

    void StartPlay(engine::Vec3 srcPos, engine::Vec3 dstPos);

    void Update() override;

private:
    void arrive();

    std::optional<CubicBezier> myBezier;
    engine::Vec3 targetPosition;
    engine::Vec3 counterPosition;
    float movingTime = 0.0f;
};

} // namespace zt
