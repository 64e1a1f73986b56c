#include "presentation/ItemAddMovesAttackController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "presentation/ItemAddMovesController.h"
#include "presentation/PositionInfo.h"
#include "presentation/ThemeManager.h"
#include "services/UiServices.h"

namespace zt {

void ItemAddMovesAttackController::StartPlay(engine::Vec3 srcPos, engine::Vec3 dstPos) {
    const float depth = PositionInfo::GetElementAttackGoal();
    if (!myBezier) {
        myBezier = CubicBezier{
            srcPos, {-1.5f, -1.0f, 0.0f}, {-2.0f, 0.5f, 0.0f}, {dstPos.x, dstPos.y, depth}};
    }
    targetPosition = myBezier->p3;
    counterPosition = dstPos;
    movingTime = 0.0f;
    Object().SetWorldPosition(srcPos);
    PlayUiSound(UiSound::Trailer);
}

void ItemAddMovesAttackController::Update() {
    if (!myBezier) {
        return;
    }
    Object().SetWorldPosition(myBezier->At(movingTime));
    movingTime += Speed * World().DeltaTime();
    // The curve time grows by 1.5 per second, so reaching 1.03 takes about 0.69 seconds.
    if (movingTime >= EndTime) {
        arrive();
    }
}

void ItemAddMovesAttackController::arrive() {
    myBezier.reset();
    ThemeManager* themes = ThemeManager::get(World());
    engine::SceneObject* sparkle =
        themes != nullptr ? themes->Instantiate(ThemeManager::Template::ItemAddMovesEffect)
                          : nullptr;
    // The sparkle removes itself only once its controller has been started, so an instance without
    // that component is destroyed here instead of staying in the scene.
    if (auto* effect =
            sparkle != nullptr ? sparkle->GetComponent<ItemAddMovesController>() : nullptr) {
        effect->StartPlay(counterPosition);
    } else {
        platform::Log("ItemAddMovesAttackController: no add-moves sparkle");
        if (sparkle != nullptr) {
            sparkle->Destroy();
        }
    }
    Object().Destroy();
}

} // namespace zt
