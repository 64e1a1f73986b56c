#include "autotrace/UITapHere.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/SceneParts.h"

#include <algorithm>

namespace zt {
namespace {

constexpr std::string_view Who = "UITapHere";

void setUniformScale(engine::SceneObject* object, float scale) {
    if (object != nullptr) {
        object->SetLocalScale({scale, scale, scale});
    }
}

} // namespace

void UITapHere::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "effect", effectPath, Who);
    engine::ReadString(properties, "finger", fingerPath, Who);
    engine::ReadColor(properties, "effectColor", effectColor, Who);
}

void UITapHere::Awake() {
    effect = FindPart(Object(), effectPath, Who);
    finger = FindPart(Object(), fingerPath, Who);
    setUniformScale(effect, 0.0f);
}

void UITapHere::begin(engine::Vec3 position, bool resetFinger) {
    // Drops the wait left from an earlier pulse, so it cannot run on beside the new cycle.
    StopRoutine(resting);
    SetImageColor(effect, effectColor);
    setUniformScale(effect, 0.0f);
    if (resetFinger) {
        setUniformScale(finger, startFingerSize);
    }
    Object().SetLocalPosition(position);
    updateTime = 0.0f;
    startAnimation = true;
}

void UITapHere::StartPlay(engine::Vec3 startPos) {
    begin(startPos, true);
}

void UITapHere::StartPlayWithoutFinger(engine::Vec3 startPos) {
    begin(startPos, true);
    // begin resets the finger's size but not its visibility, so it is hidden here and stays so
    // until a caller activates it.
    SetActive(finger, false);
}

void UITapHere::StartPlayWithoutFingerTimeValue(engine::Vec3 startPos) {
    StartPlayWithoutFinger(startPos);
}

void UITapHere::StartPlayWithoutFingerWhenNoFoundSwipe(engine::Vec3 startPos) {
    begin({startPos.x, startPos.y, 0.0f}, false);
    SetActive(finger, false);
}

void UITapHere::Update() {
    if (!startAnimation) {
        return;
    }
    updateTime += speed * World().DeltaTime();
    const float t = std::min(updateTime, 1.0f);
    setUniformScale(effect, pulseStartSize + (pulseEndSize - pulseStartSize) * t);
    setUniformScale(finger, startFingerSize + (endFingerSize - startFingerSize) * t);
    engine::Color color = effectColor;
    color.a = startAlpha + (endAlpha - startAlpha) * t;
    SetImageColor(effect, color);
    if (t >= 1.0f) {
        setUniformScale(effect, 0.0f);
        updateTime = 0.0f;
        startAnimation = false;
        resting = StartRoutine(waitAndRestart());
    }
}

engine::Routine UITapHere::waitAndRestart() {
    co_await engine::WaitSeconds(RestSeconds);
    startAnimation = true;
}

} // namespace zt
