#include "presentation/MirroredRow.h"

#include "engine/SceneObject.h"
#include "engine/render/Label.h"
#include "engine/render/Slider.h"
#include "platform/Log.h"
#include "services/UiServices.h"

#include <nlohmann/json.hpp>

namespace zt {

void MirroredRow::Configure(const nlohmann::ordered_json& properties) {
    const auto found = properties.find("turn");
    if (found == properties.end()) {
        return;
    }
    if (!found->is_array()) {
        platform::Log("MirroredRow: \"turn\" is not a list of paths; nothing is turned");
        return;
    }
    for (const auto& path : *found) {
        if (path.is_string()) {
            turn.push_back(path.get<std::string>());
        } else {
            platform::Log("MirroredRow: a path in \"turn\" is not a text; it is passed over");
        }
    }
}

// Already at Awake, so that a row placed in the middle of a frame is never drawn the wrong way
// round.
void MirroredRow::Awake() {
    follow();
}

void MirroredRow::Update() {
    follow();
}

void MirroredRow::follow() {
    if (UiRightToLeft() != mirrored) {
        flip();
    }
}

// Its own inverse: the same steps turn a mirrored row back.
void MirroredRow::flip() {
    mirrored = !mirrored;
    for (engine::SceneObject* child : Object().Children()) {
        engine::Vec3 at = child->LocalPosition();
        at.x = -at.x;
        child->SetLocalPosition(at);
        if (auto* label = child->GetComponent<engine::Label>()) {
            if (label->align == engine::TextAlign::Left) {
                label->align = engine::TextAlign::Right;
            } else if (label->align == engine::TextAlign::Right) {
                label->align = engine::TextAlign::Left;
            }
        }
        if (auto* slider = child->GetComponent<engine::Slider>()) {
            slider->SetReversed(mirrored);
        }
    }
    for (const std::string& path : turn) {
        engine::SceneObject* arrow = Object().FindChild(path);
        if (arrow == nullptr) {
            platform::Log("MirroredRow: no '" + path + "' below " + Object().Name() + " to turn");
            continue;
        }
        engine::Vec3 angles = arrow->LocalEulerAngles();
        angles.z = 180.0f - angles.z;
        arrow->SetLocalEulerAngles(angles);
    }
}

} // namespace zt
