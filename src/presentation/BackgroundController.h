#pragma once

// A background that flashes a colour when it is hit: 0.6 seconds after Attacked it shows the
// colour of the hit, then fades back to its resting colour over a second (the fade runs for two).
// Nothing in the game calls it; a template may.
//
// Template type "BackgroundController":
//     "backgroundColor"   five colours: one per colour type, then the resting colour
// The colour goes to the object's Image (or SpriteRenderer) and, if it has one, its mesh.

#include "board/ColorInfo.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <array>

namespace zt {

class BackgroundController : public engine::Component {
public:
    static constexpr float FlashDelay = 0.6f;
    static constexpr float FadeSeconds = 2.0f;

    void Attacked(ColorInfo::ColorType color);

    engine::Color CurrentColor() const { return current; }

    void Awake() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    engine::Routine WaitAndFlash(std::size_t color);
    void show(engine::Color color);

    std::array<engine::Color, 5> backgroundColor{};
    engine::Color current{};
    engine::RoutineHandle flashRoutine;
};

} // namespace zt
