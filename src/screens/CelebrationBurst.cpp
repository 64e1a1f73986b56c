#include "screens/CelebrationBurst.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace zt {

namespace {
float easeOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

engine::Color withAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}
} // namespace

CelebrationLook CelebrationLook::At(float seconds) {
    CelebrationLook look;
    const float t = std::clamp(seconds / kSeconds, 0.0f, 1.0f);
    const float out = easeOut(t);
    const float fade = (1.0f - t) * (1.0f - t);
    look.ringSize = 1.0f + 0.8f * out;
    look.ringAlpha = 0.9f * fade;
    look.glowSize = 1.15f + 0.45f * out;
    look.glowAlpha = 0.65f * fade;
    look.sparkleRadius = 0.5f + 0.45f * out;
    look.sparkleScale = 1.0f - 0.7f * t;
    // Sparkles shine whole for the first half, then fade.
    look.sparkleAlpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    look.sparkleTurn = 90.0f * out;
    return look;
}

void CelebrationBurst::Make(engine::World& world, engine::SceneObject& on, float celebratedWidth,
                            float sparkleSize, const Colours& partColours) {
    width = celebratedWidth;
    colours = partColours;
    // Added before the object's own picture draws: an object's own drawables lie under its
    // children, and these lie under its other drawables.
    glow = &on.AddComponent<engine::Image>();
    glow->sprite = "SoftDot";
    glow->sortingOrder = -2;
    ring = &on.AddComponent<engine::Image>();
    ring->sprite = "ThinRing";
    ring->sortingOrder = -1;
    for (int i = 0; i < CelebrationLook::kSparkles; ++i) {
        engine::SceneObject& sparkle = world.CreateObject("Sparkle" + std::to_string(i), &on);
        auto& star = sparkle.AddComponent<engine::Image>();
        star.sprite = "Star";
        star.size = {sparkleSize, sparkleSize};
        star.color = withAlpha(colours.sparkle, 0.0f);
        sparkle.SetActive(false);
        sparkles.push_back(&sparkle);
    }
    Hide();
}

void CelebrationBurst::Play() {
    if (!Made()) {
        return;
    }
    playing = true;
    time = 0.0f;
    show(CelebrationLook::At(time));
}

void CelebrationBurst::Hide() {
    playing = false;
    if (Made()) {
        show(CelebrationLook::At(CelebrationLook::kSeconds));
    }
}

void CelebrationBurst::Advance(float seconds) {
    if (!playing) {
        return;
    }
    time += seconds;
    playing = time < CelebrationLook::kSeconds;
    show(CelebrationLook::At(time));
}

void CelebrationBurst::show(const CelebrationLook& look) {
    ring->size = {width * look.ringSize, width * look.ringSize};
    ring->color = withAlpha(colours.ring, look.ringAlpha);
    glow->size = {width * look.glowSize, width * look.glowSize};
    glow->color = withAlpha(colours.glow, look.glowAlpha);
    const float radius = width * look.sparkleRadius;
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        engine::SceneObject& sparkle = *sparkles[i];
        sparkle.SetActive(look.sparkleAlpha > 0.0f);
        // Evenly round the rim, half a step off the upright so none hides behind a text.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) /
                            static_cast<float>(sparkles.size());
        sparkle.SetLocalPosition({radius * std::cos(angle), radius * std::sin(angle), 0.0f});
        sparkle.SetLocalScale({look.sparkleScale, look.sparkleScale, 1.0f});
        sparkle.SetLocalEulerAngles({0.0f, 0.0f, look.sparkleTurn});
        sparkle.GetComponent<engine::Image>()->color =
            withAlpha(colours.sparkle, look.sparkleAlpha);
    }
}

} // namespace zt
