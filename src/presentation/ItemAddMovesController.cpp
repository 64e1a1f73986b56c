#include "presentation/ItemAddMovesController.h"

#include "engine/SceneObject.h"
#include "presentation/EffectSupport.h"
#include "presentation/PositionInfo.h"

namespace zt {

void ItemAddMovesController::StartPlay(engine::Vec3 srcPos) {
    Object().SetWorldPosition({srcPos.x, srcPos.y, PositionInfo::GetElementAttackGoal()});
    RestartParticles(Object());
    // A repeated start cancels the pending removal, so the full time runs again.
    StopRoutine(destroyRoutine);
    destroyRoutine = StartRoutine(WaitAndDestroy(PlaySeconds));
}

engine::Routine ItemAddMovesController::WaitAndDestroy(float seconds) {
    co_await engine::WaitSeconds(seconds);
    StopParticles(Object());
    Object().Destroy();
}

} // namespace zt
