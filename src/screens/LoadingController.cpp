#include "screens/LoadingController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

namespace zt {

void LoadingController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "label", labelPath, "LoadingController");
    engine::ReadString(properties, "circles", circlesPath, "LoadingController");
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
}

void LoadingController::Update() {
    for (std::size_t i = 0; i < circles.size(); ++i) {
        angle += DegreesPerSecond * World().DeltaTime();
        if (angle > 360.0f) {
            angle = 0.0f;
        }
        const float direction = i == 1 || i == 3 ? -1.0f : 1.0f;
        circles[i]->SetLocalEulerAngles({0.0f, 0.0f, angle * direction});
    }
}

} // namespace zt
