#pragma once

// The Candy theme's burst where a resolved path ends: confetti-like and without lights. Like
// the other themes' burst, one object per game scene serves every path. Each play draws the
// colours at random between the two gradients of the path's colour, for the main burst and for
// the sub-effect tagged "StretchPs".
//
// Template type "ElementToonEffectController", one gradient ([start, end]) per colour type each:
//     "elementToolEffectColorOverLifeTime1", "elementToolEffectColorOverLifeTime2",
//     "strechPsColorOverLifeTime1", "strechPsColorOverLifeTime2"

#include "engine/Component.h"
#include "engine/Routine.h"
#include "presentation/EffectSupport.h"

#include <cstdint>

namespace zt::engine {
class ParticleSystem;
}

namespace zt {

class ElementToonEffectController : public engine::Component {
public:
    static constexpr float PlaySeconds = 0.5f;

    struct EffectColor {
        PerColor<Gradient> elementToolEffectColorOverLifeTime1{};
        PerColor<Gradient> elementToolEffectColorOverLifeTime2{};
        PerColor<Gradient> strechPsColorOverLifeTime1{};
        PerColor<Gradient> strechPsColorOverLifeTime2{};
    };

    void StartPlay(std::int32_t elementType, float x, float y);

    void Awake() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    Gradient pick(const Gradient& a, const Gradient& b);

    EffectColor colors;
    engine::ParticleSystem* main = nullptr;
    engine::ParticleSystem* stretch = nullptr;
    engine::RoutineHandle stopRoutine;
    std::uint32_t randomState = 0x9E3779B9u;
};

} // namespace zt
