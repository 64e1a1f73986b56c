#pragma once

// The level-up window. The level-up flow places it on the interface canvas whenever a level is
// reached and calls Initialize before it first runs. It slides in, counts the level bonus up
// behind a plus sign, waits half a second and slides away; when it is gone it returns the game to
// play by broadcasting GameStatus::Playing to the game controller, and destroys itself. The game
// stays in GameStatus::LevelUp while the window shows (about 1.3 seconds).

#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "play/ILevelUpWindow.h"
#include "screens/WindowMotion.h"

#include <cstdint>

namespace zt {

class UILevelUpController : public engine::Component, public ILevelUpWindow {
public:
    using posStatus = WindowMotion::Status;

    static constexpr float kWaitSeconds = 0.5f;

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
};

} // namespace zt
