#pragma once

// A component is a piece of behaviour attached to a scene object: a controller, a view, a
// drawable. Derive from it, override the steps you need and attach it with
// SceneObject::AddComponent<T>() (or name it in a template).
//
// The steps, each called by the engine at most once except Update:
// - Awake: right after the component is attached (for a template, after the whole tree is
//   built and every component configured, so Awake may look at children and siblings);
// - Start: in the first frame the component runs, before any Update of that frame; a
//   component added during a frame's Update starts in the next frame;
// - Update: once per frame while the component is enabled and its object active in the
//   hierarchy (not at all while the object is inactive) and not being destroyed;
// - OnDestroy: at the end of the frame in which the component or its object was destroyed,
//   or when its scene is unloaded; its routines have ended by then.
// Application events reach every component of an active object of the running scenes.
//
// Inside a derived class, Object() is the owning scene object and World() the world; write
// the type as engine::World where you need to name it, because World() hides it.

#include "engine/Handle.h"
#include "engine/Routine.h"

#include <nlohmann/json_fwd.hpp>

namespace zt::engine {

class SceneObject;
class World;

class Component : public Tracked {
public:
    Component() = default;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object_; }
    engine::World& World() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    // paused is true when the app goes to the background or loses focus, false on return.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // The values a template sets, an object of property names (see engine/Templates.h). Called
    // once, before Awake. Unknown names are ignored; a wrong value is logged and skipped.
    virtual void Configure(const nlohmann::ordered_json& properties) { (void)properties; }

    // A disabled component does not run Update; it still receives broadcasts and events.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Removes this component at the end of the frame (its object stays).
    void Destroy();
    // This component or its object was destroyed this frame, or its scene is unloading.
    bool IsBeingDestroyed() const;

    // Runs the routine up to its first wait; the handle stays with this component. From
    // OnDestroy on, nothing is started (the handle reads not running).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class SceneObject;
    friend class World;
    friend class TemplateLibrary;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool destroyed_ = false; // OnDestroy has run
};

} // namespace zt::engine
