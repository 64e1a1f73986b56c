#pragma once

// A moves game on the red-path board that ends with its last move, for the tests of the
// game-over screen and of what it opens.

#include "play/GameStage.h"
#include "presentation/SceneParts.h"
#include "screens/MenuScene.h"
#include "screens/MenuStage.h"
#include "screens/SceneController.h"
#include "screens/UIGameOverController.h"

#include <string>

namespace zt::test {

inline constexpr auto Mode = static_cast<std::int32_t>(PlayTypeMode::MovesEasy);

// The last move scores 6 points at level 1.
class GameOverStage {
public:
    explicit GameOverStage(std::int32_t theme = 0) {
        stage.world.RegisterScene(MenuSceneName, BuildMenuScene);
        ConfigDataController::Instance().SetSkinId(theme);
        EXPECT_TRUE(ConfigDataController::Instance().SaveData());
        stage.Open();
        stage.SetBoard(RedPathBoard);
    }
    void storeBest(std::int32_t score, std::int32_t level) {
        ScoreDataController& scores = ScoreDataController::Instance();
        scores.SetData(Mode, score, level);
        ASSERT_TRUE(scores.SaveData());
    }
    // The screen comes 0.7 s after the refill that follows the last move.
    UIGameOverController* endGame() {
        stage.Player()->LevelControl().SetMovesCount(1);
        stage.Drag(RedPath);
        stage.Step(FramesFor(PlayerData::RefillDelay) + FramesFor(0.7f));
        return stage.world.FindComponent<UIGameOverController>();
    }
    // Ends the game and stops in the frame the screen was made, before it first runs.
    UIGameOverController* openScreen() {
        stage.Player()->LevelControl().SetMovesCount(1);
        stage.Drag(RedPath);
        stage.StepUntil([&] { return stage.world.FindComponent<UIGameOverController>(); }, 100);
        return stage.world.FindComponent<UIGameOverController>();
    }
    static std::string label(UIGameOverController& screen, const char* name) {
        return LabelText(screen.Object().FindChild(std::string("Panel/") + name));
    }
    static std::int32_t storedBest() {
        ScoreDataController stored(platform::DataFolder(), std::string(SaveFileKey()));
        (void)stored.LoadData();
        return stored.GetBestScore(Mode);
    }
    bool reached(const engine::Scene* original, const char* scene) {
        return stage.StepUntil(
                   [&] {
                       return stage.world.ActiveScene() != original &&
                              stage.world.ActiveScene()->Name() == scene;
                   },
                   100) > 0;
    }
    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
};

} // namespace zt::test
