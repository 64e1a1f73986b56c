#include "screens/UIBestBadge.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace zt {

namespace {
constexpr engine::Color kRingColor{1.0f, 0.76f, 0.16f, 1.0f};
constexpr engine::Color kGlowColor{1.0f, 0.8f, 0.25f, 1.0f};
constexpr engine::Color kSparkleColor{1.0f, 0.82f, 0.22f, 1.0f};
constexpr float kBadgeSize = 260.0f;
constexpr float kSparkleSize = 44.0f;

float easeOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

engine::Color withAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}
} // namespace

BestBadgeBurst BestBadgeBurst::At(float seconds) {
    BestBadgeBurst look;
    const float t = std::clamp(seconds / kSeconds, 0.0f, 1.0f);
    const float out = easeOut(t);
    const float fade = (1.0f - t) * (1.0f - t);
    look.ringSize = kBadgeSize * (1.0f + 0.8f * out);
    look.ringAlpha = 0.9f * fade;
    look.glowSize = kBadgeSize * (1.15f + 0.45f * out);
    look.glowAlpha = 0.65f * fade;
    look.sparkleRadius = kBadgeSize * (0.5f + 0.45f * out);
    look.sparkleScale = 1.0f - 0.7f * t;
    // Sparkles shine whole for the first half, then fade.
    look.sparkleAlpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    look.sparkleTurn = 90.0f * out;
    return look;
}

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
    makeBurstParts();
}

void UIBestBadge::makeBurstParts() {
    // Added before the picture draws: an object's own drawables lie under its children.
    glow = &Object().AddComponent<engine::Image>();
    glow->sprite = "SoftDot";
    glow->sortingOrder = -2;
    ring = &Object().AddComponent<engine::Image>();
    ring->sprite = "ThinRing";
    ring->sortingOrder = -1;
    for (int i = 0; i < BestBadgeBurst::kSparkles; ++i) {
        engine::SceneObject& sparkle =
            World().CreateObject("Sparkle" + std::to_string(i), &Object());
        auto& star = sparkle.AddComponent<engine::Image>();
        star.sprite = "Star";
        star.size = {kSparkleSize, kSparkleSize};
        star.color = withAlpha(kSparkleColor, 0.0f);
        sparkle.SetActive(false);
        sparkles.push_back(&sparkle);
    }
    showBurst(BestBadgeBurst::At(BestBadgeBurst::kSeconds));
}

void UIBestBadge::StartPopUp() {
    updateTime = 0.0f;
    isPopUp = true;
    celebrating = false;
    Object().SetLocalScale(StartScale);
    showBurst(BestBadgeBurst::At(BestBadgeBurst::kSeconds));
}

void UIBestBadge::showBurst(const BestBadgeBurst& look) {
    ring->size = {look.ringSize, look.ringSize};
    ring->color = withAlpha(kRingColor, look.ringAlpha);
    glow->size = {look.glowSize, look.glowSize};
    glow->color = withAlpha(kGlowColor, look.glowAlpha);
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        engine::SceneObject& sparkle = *sparkles[i];
        sparkle.SetActive(look.sparkleAlpha > 0.0f);
        // Evenly round the rim, half a step off the upright so none hides behind the text.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) /
                            static_cast<float>(sparkles.size());
        sparkle.SetLocalPosition(
            {look.sparkleRadius * std::cos(angle), look.sparkleRadius * std::sin(angle), 0.0f});
        sparkle.SetLocalScale({look.sparkleScale, look.sparkleScale, 1.0f});
        sparkle.SetLocalEulerAngles({0.0f, 0.0f, look.sparkleTurn});
        sparkle.GetComponent<engine::Image>()->color = withAlpha(kSparkleColor, look.sparkleAlpha);
    }
}

void UIBestBadge::Update() {
    if (celebrating) {
        celebrationTime += World().DeltaTime();
        celebrating = celebrationTime < BestBadgeBurst::kSeconds;
        showBurst(BestBadgeBurst::At(celebrationTime));
    }
    if (!isPopUp) {
        return;
    }
    updateTime = std::min(1.0f, updateTime + PopUpSpeed * World().DeltaTime());
    Object().SetLocalScale(StartScale + (EndScale - StartScale) * updateTime);
    if (updateTime >= 1.0f) {
        isPopUp = false;
        // The burst starts as the badge lands.
        celebrating = true;
        celebrationTime = 0.0f;
        showBurst(BestBadgeBurst::At(celebrationTime));
    }
}

} // namespace zt
