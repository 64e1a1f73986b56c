#include "screens/UIBestBadge.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

#include <algorithm>

namespace zt {

void UIBestBadge::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "text", textPath, "UIBestBadge");
}

void UIBestBadge::Awake() {
    Object().SetLocalScale(StartScale);
    engine::SceneObject* text = FindPart(Object(), textPath, "UIBestBadge");
    if (const std::string best = UiText("GameOver_Best"); !best.empty()) {
        SetLabelText(text, best);
    }
    ApplyLanguageFont(text);
}

void UIBestBadge::StartPopUp() {
    updateTime = 0.0f;
    isPopUp = true;
    Object().SetLocalScale(StartScale);
}

void UIBestBadge::Update() {
    if (!isPopUp) {
        return;
    }
    updateTime = std::min(1.0f, updateTime + PopUpSpeed * World().DeltaTime());
    Object().SetLocalScale(StartScale + (EndScale - StartScale) * updateTime);
    if (updateTime >= 1.0f) {
        isPopUp = false;
    }
}

} // namespace zt
