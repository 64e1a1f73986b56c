#include "screens/UIBestBadge.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

#include <algorithm>
#include <string>

namespace zt {

namespace {
constexpr CelebrationBurst::Colours kBurstColours{
    {1.0f, 0.76f, 0.16f, 1.0f}, {1.0f, 0.8f, 0.25f, 1.0f}, {1.0f, 0.82f, 0.22f, 1.0f}};
constexpr float kBadgeSize = 260.0f;
constexpr float kSparkleSize = 44.0f;
} // namespace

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
    burst.Make(World(), Object(), kBadgeSize, kSparkleSize, kBurstColours);
}

void UIBestBadge::StartPopUp() {
    updateTime = 0.0f;
    isPopUp = true;
    Object().SetLocalScale(StartScale);
    burst.Hide();
}

void UIBestBadge::Update() {
    burst.Advance(World().DeltaTime());
    if (!isPopUp) {
        return;
    }
    updateTime = std::min(1.0f, updateTime + PopUpSpeed * World().DeltaTime());
    Object().SetLocalScale(StartScale + (EndScale - StartScale) * updateTime);
    if (updateTime >= 1.0f) {
        isPopUp = false;
        // The burst starts as the badge lands.
        burst.Play();
    }
}

} // namespace zt
