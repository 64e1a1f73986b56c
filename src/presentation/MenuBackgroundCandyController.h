#pragma once

// The Candy menu's background: its own motion belongs to its template (a ParticleSystem of
// floating sweets); the controller only knows when the menu opens and when a game is chosen,
// then lets the sweets drift up and away.
//
// Template type "MenuBackgroundCandyController":
//     "gamePos"   where it drifts to when a game is chosen

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>

namespace zt {

class MenuBackgroundCandyController : public engine::Component {
public:
    enum class BackgroundStatus : std::int32_t { None = 0, Menu = 1, Starting = 2 };

    void StartGame();

    void Update() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    BackgroundStatus status = BackgroundStatus::None;
    engine::Vec3 restPos;
    engine::Vec3 gamePos{0.0f, 12.0f, 0.0f};
    float gameTimer = 0.0f;
};

} // namespace zt
