#pragma once

// The level-up window. The level-up flow places it on the interface canvas whenever a level is
// reached and calls Initialize before it first runs. It slides in, counts the level bonus up
// behind a plus sign, waits half a second and slides away; when it is gone it returns the game to
// play by broadcasting GameStatus::Playing to the game controller, and destroys itself. The game
// stays in GameStatus::LevelUp while the window shows (about 1.3 seconds).
//
// A level is worth a moment: the window pops in, growing from 60% to its size with a small
// overshoot while it slides, and as it settles a burst in the theme's colours plays behind the
// level (CelebrationBurst.h), on the template's child "Burst", drawn over the panel and under
// the texts and small enough to stay inside the card. Candy adds lasting stars ("Decoration").
//
// Template type "UILevelUpController", properties:
//     "burstWidth"    the width the burst celebrates, in layout units (default 120)
//     "sparkleSize"   a sparkle's size (default 24)
//     "burstRing", "burstGlow", "burstSparkle"   its colours (default gold)

#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "play/ILevelUpWindow.h"
#include "screens/CelebrationBurst.h"
#include "screens/WindowMotion.h"

#include <cstdint>

namespace zt {

class UILevelUpController : public engine::Component, public ILevelUpWindow {
public:
    using posStatus = WindowMotion::Status;

    static constexpr float kWaitSeconds = 0.5f;
    static constexpr float kPopSeconds = 0.4f;
    static constexpr float kPopStartScale = 0.6f;

    // The window's scale a time after it opened: from kPopStartScale past 1 and back to 1 at
    // kPopSeconds, when the slide settles.
    static float PopInScale(float seconds);

    // Stores the mode, the bonus and the new level, and fixes the window's four positions from
    // where it stands now (moves modes rise from below, time mode drops from above).
    void Initialize(PlayMode paraMode, std::int32_t paraScore,
                    std::int32_t paraLevelCount) override;

    std::int32_t Score() const { return score; }
    void Score(std::int32_t value) { score = value; }
    std::int32_t LevelCount() const { return levelCount; }
    void LevelCount(std::int32_t value) { levelCount = value; }
    PlayMode Mode() const { return playMode; }
    void Mode(PlayMode value) { playMode = value; }

    posStatus WindowStatus() const { return motion.WindowStatus(); }
    const WindowMotion& Motion() const { return motion; }
    bool IsCelebrating() const { return burst.Playing(); }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine waitAndLeave();
    void showBonus(float t);
    void fixPositions();

    engine::SceneObject* gameController = nullptr;
    engine::SceneObject* scoreObject = nullptr;
    std::int32_t score = 0;
    std::int32_t levelCount = 0;
    PlayMode playMode = PlayMode::MovesMode;
    float speed = WindowMotion::kSpeed;
    bool initialized = false;
    WindowMotion motion;
    engine::RoutineHandle leaving;
    float openTime = 0.0f;
    float burstWidth = 120.0f;
    float sparkleSize = 24.0f;
    CelebrationBurst::Colours burstColours{
        {1.0f, 0.76f, 0.16f, 1.0f}, {1.0f, 0.8f, 0.25f, 1.0f}, {1.0f, 0.82f, 0.22f, 1.0f}};
    CelebrationBurst burst;
};

} // namespace zt
