#pragma once

// The line above the board that shows the points (and combo) of the path being traced. After the
// path is resolved or cancelled it waits, then fades out over half a second.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <array>
#include <cstdint>
#include <string>

namespace zt {

class UIPathScoreController : public engine::Component {
public:
    static constexpr float kCancelDelay = 0.3f;
    static constexpr float kResolvedDelay = 1.0f;
    static constexpr float kFadeSpeed = 2.0f;

    // The colour of the path's colour type (ColorInfo::ColorType value).
    void SetPathScoreColor(std::int32_t color);
    // comboMessage is the language's word for a combo.
    void SetPathScore(std::int32_t points, std::int32_t comboCount,
                      const std::string& comboMessage);
    // Fades the line out after 0.3 seconds for a cancelled trace, 1.0 second for a resolved one.
    void ClearPathScore(bool isCancel);

    // Off during tutorials: path scores are not shown.
    bool CanDisplay() const { return canDisplay; }
    void CanDisplay(bool value) { canDisplay = value; }

    engine::Color CurrentLabelColor() const { return labelColor; }
    bool IsFading() const { return !isFinished; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    engine::Routine waitAndFade(float delay);
    void stopFade();
    void applyColor(engine::Color color);

    std::string textPath;
    engine::SceneObject* textObject = nullptr;
    std::int32_t colorType = 0;
    std::array<engine::Color, 4> scoreColor{};
    engine::Color currentColor{1, 1, 1, 1};
    engine::Color labelColor{1, 1, 1, 1};
    std::string text;
    bool canDisplay = true;
    bool isFinished = true;
    float updateTime = 0;
    engine::RoutineHandle pendingFade;
};

} // namespace zt
