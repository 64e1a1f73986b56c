#pragma once

// The game's score: the keeper of the score as well as its display. The play controller reads
// the score from here to save the game and to hand it to the game-over screen.
//
// Each addition restarts a one-second count-up from the score before that addition to the new
// score; GetScore always gives the final value, never the one being shown.

#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace zt {

class UIScoreController : public engine::Component {
public:
    void AddScore(std::int32_t points);
    std::int32_t GetScore() const { return currentValue; }
    // Shows the score again in the current language's number format.
    void ChangeLanguage();

    bool IsCounting() const { return !isFinished; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    void show(std::int64_t value);

    std::string textPath;
    engine::SceneObject* textObject = nullptr;
    std::int32_t currentValue = 0;
    std::int32_t tmpCurrentValue = 0;
    // A count-up from 0 to 0 runs first, so the display shows 0 from its first frame.
    bool isFinished = false;
    float updateTime = 0;
    std::int64_t shownValue = 0;
};

} // namespace zt
