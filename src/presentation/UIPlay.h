#pragma once

// Lays out the play interface for the screen's arrangement (presentation/ScreenLayout.h): in a
// column the top bar at the top, the bottom bar at the bottom, and the path-score line and
// tutorial message area below the top; beside the board, the same parts stacked in the panel on
// its right (the time-mode interface's path score sits 2 units lower).
//
// The play interface templates ("/UI/UIPlay", "/UI/UIPlay_Time") are where the game finds its
// displays by tag: "UIScore" (UIScoreController), "UIPathScore" (UIPathScoreController),
// "UILevel" (UILevelController), and "UIMoves" (UIMovesController) in moves modes or "GoalLabel"
// with the LevelBarController beside it and "TimeAlarmBackground" (UITimeAlarmBackground) in
// time mode. The labels the language sets are named "ScoreLabel", "LevelLabel" and "MovesLabel".
// The parts this component places are its children "Top", "Bottom", "PathScore" and
// "TutorialMessage" (template properties "top", "bottom", "pathScore", "tutorialMessage").

#include "board/Enumerations.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace zt {

class UIPlay : public engine::Component {
public:
    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Start() override;

private:
    std::string topPath = "Top";
    std::string bottomPath = "Bottom";
    std::string pathScorePath = "PathScore";
    std::string tutorialMessagePath = "TutorialMessage";
    std::string bottomObjectPath;
    engine::SceneObject* top = nullptr;
    engine::SceneObject* bottom = nullptr;
    engine::SceneObject* pathScore = nullptr;
    engine::SceneObject* tutorialMessage = nullptr;
    engine::SceneObject* bottomObject = nullptr;
    PlayMode playMode = PlayMode::MovesMode;
};

} // namespace zt
