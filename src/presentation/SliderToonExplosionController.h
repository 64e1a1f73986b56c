#pragma once

// The Candy theme's landing: a toon puff whose colours are drawn at random between two per colour.
//
// Template type "SliderToonExplosionController", one entry per colour type each:
//     "startColor1", "startColor2"                  colours
//     "colorOverLifetime1", "colorOverLifetime2"    gradients ([start, end])

#include "board/ColorInfo.h"
#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "presentation/EffectSupport.h"

#include <cstdint>

namespace zt::engine {
class ParticleSystem;
}

namespace zt {

class SliderToonExplosionController : public engine::Component {
public:
    struct EffectToonColor {
        PerColor<engine::Color> startColor1{};
        PerColor<engine::Color> startColor2{};
        PerColor<Gradient> colorOverLifetime1{};
        PerColor<Gradient> colorOverLifetime2{};
    };

    void StartPlay(ColorInfo::ColorType colorType, engine::Vec3 targetPosition, PlayMode playMode);

    void Awake() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    EffectToonColor colors;
    engine::ParticleSystem* main = nullptr;
    std::uint32_t randomState = 0x85EBCA6Bu;
};

} // namespace zt
