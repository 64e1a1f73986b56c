#pragma once

// The displays and controllers of the play interface that one game drives: the score, the path
// score, the level, the moves counter and the goal rings (moves mode), the time bar, the level
// bar and the count-down (time mode), and the canvases they hang on. The scene owns them; they
// are found, or made from the theme's templates, once when the game is created and first runs.
// A display that is missing is logged once and stays nullptr; the game goes on without it.

#include "board/Vocabulary.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zt {

namespace engine {
class SceneObject;
class World;
} // namespace engine

class CircleSliderController;
class ColorTable;
class LevelBarController;
class TimeBarController;
class UILevelController;
class UIMovesController;
class UIPathScoreController;
class UIScoreController;

struct PlayDisplays {
    UIScoreController* score = nullptr;
    UIPathScoreController* pathScore = nullptr;
    UILevelController* level = nullptr;
    UIMovesController* moves = nullptr;
    std::array<CircleSliderController*, ColorInfo::ColorCount> goalSliders{};
    TimeBarController* timeBar = nullptr;
    LevelBarController* levelBar = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* sliderCanvas = nullptr;
    engine::SceneObject* background = nullptr;
    engine::Handle<engine::SceneObject> countDown;
    engine::Handle<engine::SceneObject> gameOverScreen;
    // Found once while shown: a hidden object cannot be found by its tag again.
    engine::Handle<engine::SceneObject> fog;
    engine::Handle<engine::SceneObject> goalsCaption;

    void FindCanvas(engine::World& world);
    // The score, the path score and the background.
    void FindScores(engine::World& world);
    void FindFog(engine::World& world);
    // Both modes show the level and hang their bars on the slider canvas.
    void FindLevelAndSliderCanvas(engine::World& world, std::int32_t levelCount);
    // The goal ring of one colour, at its place on the slider canvas, counting `rest` of `goal`.
    void CreateGoalSlider(engine::World& world, std::int32_t themeId, int color, std::int32_t rest,
                          std::int32_t goal, const ColorTable* colors);
    // The caption that names the four rings, on their leading side.
    void CreateGoalsCaption(engine::World& world, std::int32_t themeId);
    void FindMoves(engine::World& world, std::int32_t rest, std::int32_t goal);
    void CreateTimeBar(engine::World& world, std::int32_t themeId, float secondsLeft);
    void CreateCountDown(engine::World& world, std::int32_t themeId);
    LevelBarController* FindLevelBar(engine::World& world);
    // The count-down plays its way out when it can; it is gone either way.
    void RemoveCountDown();

    std::optional<engine::Vec3> GoalSliderWorldPosition(ColorInfo::ColorType color) const;
    void SetGoalSliderSigns(bool shown);
    // Time mode shows its bar; the moves modes their four goal rings.
    void ShowGoalDisplays(bool shown, bool timeMode);
};

} // namespace zt
