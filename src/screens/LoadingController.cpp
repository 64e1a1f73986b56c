#include "screens/LoadingController.h"

#include "engine/Properties.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

#include <algorithm>
#include <cmath>

namespace zt {

void LoadingController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "label", labelPath, "LoadingController");
    engine::ReadString(properties, "circles", circlesPath, "LoadingController");
    engine::ReadString(properties, "bar", barPath, "LoadingController");
}

void LoadingController::Awake() {
    engine::SceneObject* label = FindPart(Object(), labelPath, "LoadingController");
    const std::string text = UiText("Loading");
    SetLabelText(label, text.empty() ? "Loading..." : text);
    ApplyLanguageFont(label);
    angle = 0.0f;
    if (engine::SceneObject* row = FindPart(Object(), circlesPath, "LoadingController")) {
        circles = row->Children();
    }
    if (engine::SceneObject* part = FindPart(Object(), barPath, "LoadingController")) {
        bar = part->GetComponent<engine::Image>();
    }
    fill = 0.0f;
    if (bar != nullptr) {
        bar->fillAmount = fill;
        // The bar fills the way the language reads.
        bar->fillOrigin = UiRightToLeft() ? 1 : 0;
    }
}

void LoadingController::Follow(std::shared_ptr<const engine::SceneLoad> followed) {
    load = std::move(followed);
}

void LoadingController::Update() {
    turnCircles();
    advanceFill();
}

void LoadingController::turnCircles() {
    for (std::size_t i = 0; i < circles.size(); ++i) {
        angle += DegreesPerSecond * World().DeltaTime();
        if (angle > 360.0f) {
            angle = 0.0f;
        }
        const float direction = i == 1 || i == 3 ? -1.0f : 1.0f;
        circles[i]->SetLocalEulerAngles({0.0f, 0.0f, angle * direction});
    }
}

void LoadingController::advanceFill() {
    if (load == nullptr) {
        return;
    }
    if (load->IsDone()) {
        fill = 1.0f; // the next scene is in: this screen goes with the frame
    } else {
        // Frame-rate independent: the same share of the gap goes in the same time.
        const float share = 1.0f - std::exp(-FillEasingRate * World().DeltaTime());
        fill = std::clamp(fill + (load->Progress() - fill) * share, fill, 1.0f);
    }
    if (bar != nullptr) {
        bar->fillAmount = fill;
    }
}

} // namespace zt
