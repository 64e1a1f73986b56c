#pragma once

// A scene object: a node of the scene tree with a name, a tag, an active flag, a transform
// and the components that give it behaviour. Objects are made by World::CreateObject or by
// instantiating a template, and are owned by their parent (or, at the root, by their scene).
//
// Transform: a local position, local Euler angles in degrees (applied about z, then x, then y)
// and a local scale, relative to the parent; world values combine the parents'. There is no
// cache: the world values are computed on demand through the (shallow) chain of parents.
//
// Destroy() is deferred: the object (with its children and components) keeps working as a
// pointer until the end of the frame, then OnDestroy runs and it is released, and its handles
// read empty. From the moment it is destroyed it no longer runs Update or routines and is no
// longer found by tag or name.
//
// Changing the tree from game code is always safe: the frame loop walks a snapshot taken
// before it calls any component, and nothing is released before the end of the frame, so
// objects may be created, moved or destroyed from inside any step or broadcast.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zt::engine {

class Scene;
class World;

// Local placement relative to the parent: what a template's "position", "rotation" and
// "scale" set.
struct Transform {
    Vec3 position;
    Vec3 eulerAngles; // degrees
    Vec3 scale{1.0f, 1.0f, 1.0f};

    friend bool operator==(const Transform&, const Transform&) = default;
};

class SceneObject : public Tracked {
public:
    SceneObject(engine::World& world, std::string name);
    ~SceneObject();

    engine::World& World() const { return *world_; }
    const std::string& Name() const { return name_; }
    // Empty when untagged. A tag is one word shared by the objects a controller looks for.
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool ActiveInHierarchy() const;

    // --- transform ---
    void SetLocalTransform(const engine::Transform& local) { local_ = local; }
    Vec3 LocalPosition() const { return local_.position; }
    void SetLocalPosition(Vec3 position) { local_.position = position; }
    Vec3 LocalEulerAngles() const { return local_.eulerAngles; }
    void SetLocalEulerAngles(Vec3 degrees) { local_.eulerAngles = degrees; }
    Vec3 LocalScale() const { return local_.scale; }
    void SetLocalScale(Vec3 scale) { local_.scale = scale; }
    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    // The product of the local scales up the chain (rotations do not skew it).
    Vec3 WorldScale() const;

    // --- tree ---
    SceneObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    // The children as they are now: a copy, so a loop over it may move or destroy them.
    std::vector<SceneObject*> Children() const;
    // A descendant by its path of names, "Panel/Title"; nullptr when there is none. Inactive
    // children are found too.
    SceneObject* FindChild(std::string_view path) const;
    // Moves this object under parent (nullptr: to the root of its scene). With
    // keepWorldPosition the local position and scale are recomputed so that the world position
    // and scale stay as they are; without it the local values are kept. Refuses (with a log
    // line) to move an object under itself or one of its descendants.
    bool SetParent(SceneObject* parent, bool keepWorldPosition);
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // --- components ---
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attachComponent(std::move(component), true);
        return result;
    }
    // The first component (in attachment order) that is a T: a class, a base or an interface.
    template <typename T> T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    // Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (auto* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : children_) {
            if (auto* found = child->template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

    // Calls method(args...) on every component of this object that implements Listener, in
    // attachment order, before returning: what a listener changes is visible to the sender's
    // next statement. Components attached during the broadcast are not called; components
    // being destroyed are skipped. Returns how many listeners were called.
    template <typename Listener, typename... Params, typename... Args>
    std::size_t Broadcast(void (Listener::*method)(Params...), Args&&... args) {
        std::size_t called = 0;
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
            Component* component = components_[i].get();
            if (component->IsBeingDestroyed()) {
                continue;
            }
            if (auto* listener = dynamic_cast<Listener*>(component)) {
                (listener->*method)(args...);
                ++called;
            }
        }
        return called;
    }

    // Deferred to the end of the frame, with every child; calling it twice is harmless.
    void Destroy();
    bool IsBeingDestroyed() const;

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class TemplateLibrary;
    void attachComponent(std::unique_ptr<Component> component, bool awakeNow);

    engine::World* world_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    engine::Transform local_;
    // The matrix of the placement it was last made for: most objects stay put from one frame to
    // the next, and each one's matrix is asked for by its own drawing and all its children's.
    mutable engine::Transform matrixMadeFor_;
    mutable Mat4 localMatrix_;
    mutable bool localMatrixMade_ = false;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace zt::engine
