#pragma once

// The game scene's background: a large dot (easy type) or cube (hard type) that turns slowly
// behind the board and cycles through four colours, five seconds each. Both come to rest while
// nothing else on screen moves (presentation/AmbientMotion.h), and so do the particle fields a
// theme floats behind the board (its ParticleSystem children).
//
// Template type "GameBackgroundController":
//     "albedoColors"     four colours the body's material cycles through
//     "emissionColors"   four emission colours, cycled with them
// The turning object is the child "BackgroundObject", holding the children "Dot" and "Cube"
// (each with a MeshRenderer). Without it the background stands still.

#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Material.h"
#include "presentation/AmbientMotion.h"
#include "presentation/ScreenLayout.h"

#include <array>
#include <vector>

namespace zt::engine {
class ParticleSystem;
class SceneObject;
} // namespace zt::engine

namespace zt {

class GameBackgroundController : public engine::Component {
public:
    static constexpr float AngleStep = 0.2f;  // degrees per frame at full speed
    static constexpr float ColorSpeed = 0.2f; // colour steps per second

    void SetPlayType(PlayType type) { playType = type; }

    float Angle() const { return angle; }
    int ColorIndex() const { return colorIndex; }
    const engine::MaterialRef& BodyMaterial() const { return material; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    void keepBesideTheBoard(const ScreenLayout& layout);

    std::array<engine::Color, 4> albedoColors{};
    std::array<engine::Color, 4> emissionColors{};
    PlayType playType = PlayType::Easy;
    engine::SceneObject* background = nullptr;
    engine::SceneObject* dot = nullptr;
    engine::SceneObject* cube = nullptr;
    std::vector<engine::ParticleSystem*> fields;
    engine::MaterialRef material = engine::MakeMaterial({1, 1, 1, 1});
    float angle = 0.0f;
    int colorIndex = 0;
    float colorTimer = 0.0f;
    AmbientMotion motion;
};

} // namespace zt
