#include "screens/PanelSlide.h"

#include "engine/SceneObject.h"
#include "screens/TallWindowSpread.h"

#include <algorithm>

namespace zt {

void PanelSlide::Prepare(engine::SceneObject* panelObject, PanelRise rise) {
    children.clear();
    if (panelObject == nullptr) {
        return;
    }
    if (auto* spread = panelObject->GetComponent<TallWindowSpread>()) {
        spread->SpreadNow();
    }
    const std::vector<engine::SceneObject*> objects = panelObject->Children();
    const auto n = static_cast<float>(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Child child;
        child.object = objects[i];
        child.upGoal = objects[i]->LocalPosition();
        child.downGoal = child.upGoal - engine::Vec3{0.0f, DownDrop, 0.0f};
        child.upDelay = rise.childDelay * static_cast<float>(i);
        child.downDelay = ChildDelay * (n - static_cast<float>(i));
        child.upSpeed = std::max(MinSpeed, rise.speed - rise.speedDrop * static_cast<float>(i));
        objects[i]->SetLocalPosition(child.upGoal - engine::Vec3{0.0f, rise.startDrop, 0.0f});
        children.push_back(child);
    }
}

void PanelSlide::StepUp(float openTime) {
    for (Child& child : children) {
        if (child.upFinished || openTime < child.upDelay) {
            continue;
        }
        engine::Vec3 p = child.object->LocalPosition();
        p.y += child.upSpeed;
        // A step may pass the goal, so the child is set exactly on it.
        if (p.y >= child.upGoal.y) {
            p = child.upGoal;
            child.upFinished = true;
        }
        child.object->SetLocalPosition(p);
    }
}

void PanelSlide::StepDown(float closeTime) {
    for (Child& child : children) {
        if (child.downFinished || closeTime < child.downDelay) {
            continue;
        }
        engine::Vec3 p = child.object->LocalPosition();
        p.y -= MoveSpeed;
        if (p.y <= child.downGoal.y) {
            p = child.downGoal;
            child.downFinished = true;
        }
        child.object->SetLocalPosition(p);
    }
}

void PanelSlide::StopRising() {
    for (Child& child : children) {
        // The children stay where they are, yet UpFinished is true from here on.
        child.upFinished = true;
    }
}

void PanelSlide::MoveGoal(engine::SceneObject* object, engine::Vec3 offset) {
    for (Child& child : children) {
        if (child.object != object) {
            continue;
        }
        child.upGoal = child.upGoal + offset;
        child.downGoal = child.downGoal + offset;
        // A child still on its way needs only the new goal, which StepUp will reach.
        if (child.upFinished) {
            object->SetLocalPosition(child.upGoal);
        }
    }
}

float PanelSlide::LongestDownDelay() const {
    // The first child has the largest delay, n times ChildDelay.
    return children.empty() ? 0.0f : children.front().downDelay;
}

bool PanelSlide::DownFinished() const {
    return children.empty() || children.front().downFinished;
}

} // namespace zt
