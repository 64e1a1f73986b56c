#include "presentation/FinishedGoalMark.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/SceneParts.h"

#include <algorithm>

namespace zt {

namespace {
constexpr float kOvershoot = 1.2f;
// The share of the pop spent growing to the overshoot; the rest settles back to 1.
constexpr float kGrowShare = 0.6f;
constexpr float kBurstWidest = 1.7f;
constexpr float kBurstStartAlpha = 0.9f;

float easeOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
} // namespace

FinishedGoalLook FinishedGoalLook::At(float seconds) {
    FinishedGoalLook look;
    const float pop = std::clamp(seconds / kPopSeconds, 0.0f, 1.0f);
    if (pop < kGrowShare) {
        look.markScale = kOvershoot * easeOut(pop / kGrowShare);
    } else {
        const float settle = (pop - kGrowShare) / (1.0f - kGrowShare);
        look.markScale = kOvershoot + (1.0f - kOvershoot) * easeOut(settle);
    }
    const float burst = std::clamp(seconds / kBurstSeconds, 0.0f, 1.0f);
    look.burstScale = 1.0f + (kBurstWidest - 1.0f) * easeOut(burst);
    look.burstAlpha = kBurstStartAlpha * (1.0f - burst) * (1.0f - burst);
    return look;
}

void FinishedGoalMark::Awake() {
    mark = FindPart(Object(), "Mark", "FinishedGoalMark");
    disc = FindPart(Object(), "Mark/Disc", "FinishedGoalMark");
    burst = FindPart(Object(), "Burst", "FinishedGoalMark");
}

void FinishedGoalMark::Show(bool celebrate) {
    Object().SetActive(true);
    seconds = celebrate ? 0.0f : FinishedGoalLook::kBurstSeconds;
    playing = celebrate;
    apply(FinishedGoalLook::At(seconds));
}

void FinishedGoalMark::Hide() {
    playing = false;
    Object().SetActive(false);
}

bool FinishedGoalMark::Shown() const {
    return Object().ActiveSelf();
}

void FinishedGoalMark::SetColor(engine::Color color) {
    SetImageColor(disc, color);
    burstColor = color;
    apply(FinishedGoalLook::At(seconds));
}

void FinishedGoalMark::Update() {
    if (!playing) {
        return;
    }
    seconds += World().DeltaTime();
    playing = seconds < std::max(FinishedGoalLook::kPopSeconds, FinishedGoalLook::kBurstSeconds);
    apply(FinishedGoalLook::At(seconds));
}

void FinishedGoalMark::apply(const FinishedGoalLook& look) {
    if (mark != nullptr) {
        mark->SetLocalScale({look.markScale, look.markScale, 1.0f});
    }
    if (burst != nullptr) {
        burst->SetLocalScale({look.burstScale, look.burstScale, 1.0f});
        engine::Color c = burstColor;
        c.a = look.burstAlpha;
        SetImageColor(burst, c);
    }
}

} // namespace zt
