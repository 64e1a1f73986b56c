#include "presentation/UIPathScoreController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "presentation/PathScoreText.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace zt {

namespace {
constexpr std::string_view kWho = "UIPathScoreController";
}

// Without "scoreColor" the present colours stay; a list of any length but 4 is logged and ignored
// as a whole.
void UIPathScoreController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "textObject", textPath, kWho);
    if (const auto it = properties.find("scoreColor"); it != properties.end()) {
        if (!it->is_array() || it->size() != scoreColor.size()) {
            platform::Log(std::string(kWho) + ": \"scoreColor\" needs a list of 4 colours");
            return;
        }
        for (std::size_t i = 0; i < scoreColor.size(); ++i) {
            engine::ParseColor((*it)[i], scoreColor[i]);
        }
    }
}

// Starting from the label's own colour means a score set before any SetPathScoreColor keeps that
// look.
void UIPathScoreController::Awake() {
    textObject = FindPart(Object(), textPath, kWho);
    labelColor = LabelColor(textObject);
    currentColor = labelColor;
}

// The clamp keeps the array index valid: 7 becomes 3 and -1 becomes 0.
void UIPathScoreController::SetPathScoreColor(std::int32_t color) {
    colorType = std::clamp(color, 0, static_cast<std::int32_t>(scoreColor.size()) - 1);
    currentColor = scoreColor[static_cast<std::size_t>(colorType)];
    stopFade();
    applyColor(currentColor);
}

void UIPathScoreController::SetPathScore(std::int32_t points, std::int32_t comboCount,
                                         const std::string& comboMessage) {
    if (!canDisplay) {
        return;
    }
    // A cancelled fade may have left the label partly transparent, so the full colour is put back
    // before the new text.
    stopFade();
    applyColor(currentColor);
    text = PathScoreText(UiNumber(points), comboCount, comboMessage);
    SetLabelText(textObject, text);
}

// Stopping the earlier routine makes a repeated clear start its wait afresh, with the newer delay.
void UIPathScoreController::ClearPathScore(bool isCancel) {
    StopRoutine(pendingFade);
    pendingFade = StartRoutine(waitAndFade(isCancel ? kCancelDelay : kResolvedDelay));
}

engine::Routine UIPathScoreController::waitAndFade(float delay) {
    co_await engine::WaitSeconds(delay);
    updateTime = 0;
    isFinished = false;
}

void UIPathScoreController::stopFade() {
    // A new path's score is never faded by the clear that the previous path asked for.
    StopRoutine(pendingFade);
    isFinished = true;
    updateTime = 0;
}

// At speed 2, t is 0.5 after a quarter of a second and 1 after half a second. The text is emptied
// only then, so Text() still returns the score during the fade.
void UIPathScoreController::Update() {
    if (isFinished) {
        return;
    }
    updateTime += kFadeSpeed * World().DeltaTime();
    const float t = std::clamp(updateTime, 0.0f, 1.0f);
    engine::Color clear = currentColor;
    clear.a = 0.0f;
    applyColor(engine::Color::Lerp(currentColor, clear, t));
    if (t >= 1.0f) {
        text.clear();
        SetLabelText(textObject, text);
        isFinished = true;
    }
}

void UIPathScoreController::applyColor(engine::Color color) {
    labelColor = color;
    SetLabelColor(textObject, color);
}

} // namespace zt
