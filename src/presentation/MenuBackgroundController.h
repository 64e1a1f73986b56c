#pragma once

// The menu's background in the Space and Black themes: a field of glowing dots that glides in
// when the menu opens, swings its colours back and forth every ten seconds, and glides away when
// a game is chosen. The swing comes to rest while nothing else on screen moves
// (presentation/AmbientMotion.h).
//
// Template type "MenuBackgroundController":
//     "startPos", "endPos", "gamePos"   where it enters from, rests, and leaves to
//     "baseMaterial"                   four materials the dots are given at random
//     "StartColor", "EndColor"         four emission colours each, swung between per material
// The dots are the children of the child "Dots" (each with a MeshRenderer).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Material.h"
#include "presentation/AmbientMotion.h"

#include <array>
#include <cstdint>

namespace zt {

class MenuBackgroundController : public engine::Component {
public:
    enum class BackgroundStatus : std::int32_t { None = 0, Menu = 1, Starting = 2, Ending = 3 };

    void StartGame();

    BackgroundStatus Status() const { return status; }
    void SetStatus(BackgroundStatus value) { status = value; }
    const engine::MaterialRef& BaseMaterial(std::size_t i) const { return baseMaterial[i]; }

    void Awake() override;
    void Update() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    BackgroundStatus status = BackgroundStatus::None;
    engine::Vec3 startPos;
    engine::Vec3 endPos;
    engine::Vec3 gamePos;
    std::array<engine::MaterialRef, 4> baseMaterial;
    std::array<engine::Color, 4> StartColor{};
    std::array<engine::Color, 4> EndColor{};
    float sceneTimer = 0.0f;
    float gameTimer = 0.0f;
    float runningTime = 0.0f;
    AmbientMotion motion;
};

} // namespace zt
