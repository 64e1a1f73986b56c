#include "engine/SceneObject.h"

#include "engine/World.h"
#include "platform/Log.h"

#include <string>

namespace zt::engine {

SceneObject::SceneObject(engine::World& world, std::string name)
    : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

Mat4 SceneObject::LocalMatrix() const {
    if (!localMatrixMade_ || !(matrixMadeFor_ == local_)) {
        localMatrix_ =
            Mat4::TranslationRotationScale(local_.position, local_.eulerAngles, local_.scale);
        matrixMadeFor_ = local_;
        localMatrixMade_ = true;
    }
    return localMatrix_;
}

Mat4 SceneObject::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Uses the parent's matrix alone, because an object's own rotation and scale do not move its
// origin.
Vec3 SceneObject::WorldPosition() const {
    return parent_ ? parent_->WorldMatrix().TransformPoint(local_.position) : local_.position;
}

void SceneObject::SetWorldPosition(Vec3 position) {
    local_.position =
        parent_ ? parent_->WorldMatrix().AffineInverse().TransformPoint(position) : position;
}

Vec3 SceneObject::WorldScale() const {
    return parent_ ? Vec3::Scale(parent_->WorldScale(), local_.scale) : local_.scale;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) {
        children.push_back(child.get());
    }
    return children;
}

// Takes the first child with a matching name at each step and does not go back to try a later one
// of the same name. An empty path gives this object, and "Panel/" gives Panel, since nothing is
// left after the slash.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) {
        return true;
    }
    // A cycle would leave the walks up parent_, such as ActiveInHierarchy, without an end.
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
        platform::Log("SceneObject: cannot move '" + name_ + "' under itself");
        return false;
    }
    // Read before the move, while parent_ still leads to the old parent.
    const Vec3 worldPosition = WorldPosition();
    const Vec3 worldScale = WorldScale();
    Scene* scene = parent ? parent->scene_ : scene_;
    world_->adopt(world_->detach(*this), parent, scene);
    if (keepWorldPosition) {
        SetWorldPosition(worldPosition);
        if (parent_) {
            const Vec3 s = parent_->WorldScale();
            // World scale 3 under a parent of scale 2 gives local 1.5. A parent scale of 0 cannot
            // be divided out, so the world value is kept as the local one.
            auto divide = [](float v, float by) { return by == 0.0f ? v : v / by; };
            local_.scale = {divide(worldScale.x, s.x), divide(worldScale.y, s.y),
                            divide(worldScale.z, s.z)};
        } else {
            local_.scale = worldScale;
        }
    }
    return true;
}

void SceneObject::attachComponent(std::unique_ptr<Component> component, bool awakeNow) {
    component->object_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    world_->treeChanged();
    if (awakeNow) {
        attached.awoken_ = true;
        attached.Awake();
    }
}

void SceneObject::Destroy() {
    destroying_ = true;
    world_->destructionMarked();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ != active) {
        activeSelf_ = active;
        world_->treeChanged();
    }
}

bool SceneObject::IsBeingDestroyed() const {
    // Destroy marks one object, so a descendant learns of it from its ancestors.
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (o->destroying_) {
            return true;
        }
    }
    return scene_ != nullptr && scene_->IsUnloading();
}

} // namespace zt::engine
