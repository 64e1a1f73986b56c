#include "presentation/ElementTapEffectController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "platform/Log.h"
#include "presentation/PositionInfo.h"

#include <algorithm>

namespace zt {

void ElementTapEffectController::Awake() {
    sprite = Object().GetComponentInChildren<engine::Image>(true);
    if (sprite == nullptr) {
        platform::Log("ElementTapEffectController: no sprite; the ring is invisible");
    }
    // Zero scale keeps the ring unseen until SetPos and the first Update.
    Object().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void ElementTapEffectController::SetPos(int row, int col, std::int32_t elementType, Size size) {
    color = ColorIndex(elementType);
    growth = GrowthOf(size);
    progress = 0.0f;
    started = true;
    const Point3 at = PositionInfo::GetPositionRowCol(row, col);
    // Just behind the piece, so the ring spreads out from under it.
    Object().SetWorldPosition({at.x, at.y, at.z + 0.05f});
    Object().SetLocalScale({0.0f, 0.0f, 0.0f});
    if (sprite != nullptr) {
        sprite->color = effectColor[color];
    }
}

engine::Color ElementTapEffectController::CurrentColor() const {
    engine::Color shown = effectColor[color];
    // Replaces the alpha of the configured colour: progress 0.25 gives 0.75.
    shown.a = 1.0f - std::clamp(progress, 0.0f, 1.0f);
    return shown;
}

void ElementTapEffectController::Update() {
    if (!started) {
        return;
    }
    // Speed is progress per second, so an EndTap ring lasts 0.5 seconds and a SelectTap ring about
    // 0.67.
    progress += World().DeltaTime() * growth.speed;
    // Clamped so that a long frame cannot push the ring past its end size.
    const float t = std::clamp(progress, 0.0f, 1.0f);
    show(t);
    if (t >= 1.0f) {
        // Cleared first, so a further Update before the object is gone would do nothing.
        started = false;
        Object().Destroy();
    }
}

void ElementTapEffectController::show(float t) {
    // A SelectTap ring halfway through has scale 0.2 + 0.6 * 0.5 = 0.5.
    const float scale = growth.startSize + (growth.endSize - growth.startSize) * t;
    Object().SetLocalScale({scale, scale, scale});
    if (sprite != nullptr) {
        sprite->color = CurrentColor();
    }
}

void ElementTapEffectController::Configure(const nlohmann::ordered_json& properties) {
    ReadColorTable(properties, "effectColor", effectColor, "ElementTapEffectController");
}

} // namespace zt
