/*
 * Shows one resting colour, the last of the five, and interrupts it with a flash on each hit.
 * Attacked starts a routine that waits, shows the hit colour and blends back, with show applying
 * every step and remembering it for CurrentColor. Configure only fills the array and draws
 * nothing, so it must run before Awake for a configured resting colour to appear from the start.
 */
#include "presentation/BackgroundController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Log.h"
#include "presentation/EffectSupport.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace zt {

void BackgroundController::Awake() {
    show(backgroundColor[4]);
}

void BackgroundController::Attacked(ColorInfo::ColorType color) {
    // Ends a flash that is still waiting or fading, so two routines never compete for the colour;
    // a second hit waits the full delay again.
    StopRoutine(flashRoutine);
    flashRoutine = StartRoutine(WaitAndFlash(ColorIndexOf(color)));
}

engine::Routine BackgroundController::WaitAndFlash(std::size_t color) {
    co_await engine::WaitSeconds(FlashDelay);
    show(backgroundColor[color]);
    float elapsed = 0.0f;
    while (elapsed < FadeSeconds) {
        co_await engine::NextFrame();
        elapsed += World().DeltaTime();
        // The blend is capped at 1: at 0.25 seconds it is a quarter of the way back, and from 1
        // second on it only reapplies the resting colour.
        show(engine::Color::Lerp(backgroundColor[color], backgroundColor[4],
                                 std::min(elapsed, 1.0f)));
    }
}

void BackgroundController::show(engine::Color color) {
    current = color;
    if (auto* image = Object().GetComponent<engine::Image>()) {
        image->color = color;
    }
    if (auto* mesh = Object().GetComponent<engine::MeshRenderer>()) {
        mesh->material->color = color;
    }
}

void BackgroundController::Configure(const nlohmann::ordered_json& properties) {
    const auto it = properties.find("backgroundColor");
    if (it == properties.end()) {
        return;
    }
    if (!it->is_array() || it->size() != backgroundColor.size()) {
        platform::Log("BackgroundController: \"backgroundColor\" needs five colours");
        return;
    }
    for (std::size_t i = 0; i < backgroundColor.size(); ++i) {
        if (!engine::ParseColor((*it)[i], backgroundColor[i])) {
            platform::Log("BackgroundController: \"backgroundColor\" entry " + std::to_string(i) +
                          " is not a colour");
        }
    }
}

} // namespace zt
