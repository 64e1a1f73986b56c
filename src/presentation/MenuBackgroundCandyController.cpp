/*
 * Waits at its rest position until StartGame, then glides to gamePos in half a second; the first
 * Update records that rest position and opens the menu state.
 */
#include "presentation/MenuBackgroundCandyController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>

namespace zt {

void MenuBackgroundCandyController::StartGame() {
    // Accepted only in Menu, so a call before restPos is recorded is ignored and a repeated call
    // does not restart the glide.
    if (status == BackgroundStatus::Menu) {
        status = BackgroundStatus::Starting;
        gameTimer = 0.0f;
    }
}

void MenuBackgroundCandyController::Update() {
    switch (status) {
    case BackgroundStatus::None:
        restPos = Object().LocalPosition();
        status = BackgroundStatus::Menu;
        break;
    case BackgroundStatus::Menu:
        break;
    case BackgroundStatus::Starting:
        gameTimer += 2.0f * World().DeltaTime();
        Object().SetLocalPosition(engine::Vec3::Lerp(restPos, gamePos, std::min(gameTimer, 1.0f)));
        break;
    }
}

void MenuBackgroundCandyController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadVec3(properties, "gamePos", gamePos, "MenuBackgroundCandyController");
}

} // namespace zt
