#include "engine/Component.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace zt::engine {

engine::World& Component::World() const {
    return object_->World();
}

void Component::Destroy() {
    destroying_ = true;
    World().destructionMarked();
}

bool Component::IsBeingDestroyed() const {
    return destroying_ || object_->IsBeingDestroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_) {
        // Its routines were ended with it; one started from OnDestroy would outlive it.
        return {};
    }
    return World().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    World().Routines().Stop(handle, this);
}

void Component::StopAllRoutines() {
    World().Routines().StopAllOf(this);
}

} // namespace zt::engine
