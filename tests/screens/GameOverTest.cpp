// The game-over screen: the results it shows, the best score it keeps, the coins and the play
// count it stores, the saved game it removes, and the scene Retry, Menu and the back key load.

#include "play/GameStage.h"
#include "presentation/SceneParts.h"
#include "screens/MenuScene.h"
#include "screens/MenuStage.h"
#include "screens/SceneController.h"
#include "screens/UIGameOverController.h"
#include "screens/UIMenuController.h"
#include "services/AchievementInfo.h"
#include "support/RecordingGamesService.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace zt::test {
namespace {

constexpr auto Mode = static_cast<std::int32_t>(PlayTypeMode::MovesEasy);

// A moves game on the red-path board whose last move ends it with 6 points at level 1.
class GameOverStage {
public:
    GameOverStage() {
        stage.world.RegisterScene(MenuSceneName, BuildMenuScene);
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
    static std::string label(UIGameOverController& screen, const char* name) {
        return LabelText(screen.Object().FindChild(std::string("Panel/") + name));
    }
    static std::int32_t storedBest() {
        ScoreDataController stored(platform::DataFolder(), std::string(SaveFileKey()));
        stored.LoadData();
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

TEST(GameOver, ItShowsTheResultsAndKeepsOnlyAHigherScoreAsTheBest) {
    struct Case {
        std::int32_t storedScore; // 0: no best stored yet
        bool newBest;
        std::int32_t best;
    };
    for (const Case c :
         {Case{0, true, 6}, Case{5, true, 6}, Case{6, false, 6}, Case{100, false, 100}}) {
        SCOPED_TRACE(c.storedScore);
        GameOverStage game;
        if (c.storedScore > 0) {
            game.storeBest(c.storedScore, 3);
        }
        UIGameOverController* screen = game.endGame();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->IsNewBest(), c.newBest);
        EXPECT_EQ(screen->BestScore(), c.best);
        EXPECT_EQ(GameOverStage::storedBest(), c.best);
        EXPECT_EQ(GameOverStage::label(*screen, "ScoreValue"), "6");
        EXPECT_EQ(GameOverStage::label(*screen, "LevelValue"), "1");
        EXPECT_EQ(GameOverStage::label(*screen, "BestValue"), std::to_string(c.best));
        EXPECT_EQ(GameOverStage::label(*screen, "Reason"), "No moves left");
    }
}

TEST(GameOver, WithSignInItReportsTheNewBestAndEveryEarnedAchievement) {
    GameOverStage game;
    RecordingGamesService games;
    SceneParameter::Instance().IsLoginInGameCenter(true);
    ConfigDataController& config = ConfigDataController::Instance();
    for (const std::int32_t index : {0, 12, 40}) {
        config.SetAchievements(index);
    }
    ASSERT_NE(game.endGame(), nullptr);
    using Report = RecordingGamesService::Report;
    EXPECT_EQ(games.scores,
              (std::vector<Report>{{LeaderboardScoreId(PlayTypeMode::MovesEasy), 6.0},
                                   {LeaderboardLevelId(PlayTypeMode::MovesEasy), 1.0}}));
    EXPECT_EQ(games.achievements,
              (std::vector<Report>{{"combo_1", 100.0}, {"level_moves_normal_mode_10", 100.0}}));
    EXPECT_EQ(config.Data.Achieve[0], ToInt(AchievementInfo::Status::Sent));
    EXPECT_EQ(config.Data.Achieve[12], ToInt(AchievementInfo::Status::Sent));
    EXPECT_EQ(config.Data.Achieve[40], ToInt(AchievementInfo::Status::Clear));
    EXPECT_TRUE(ScoreDataController::Instance().IsSentData(Mode));
}

TEST(GameOver, TheDoubledLevelBonusAndThePlayCountAreStoredOnLeaving) {
    GameOverStage game;
    const std::int32_t playsBefore = StoredConfig()->GetCountPlay(Mode);
    UIGameOverController* screen = game.endGame();
    ASSERT_NE(screen, nullptr);
    const std::int32_t balance = screen->Results().Coins;
    // 10 coins a level reached, doubled here.
    EXPECT_EQ(screen->SavedCoins(), balance + 20);
    // The label shows the balance and counts the bonus up onto it once the screen settled.
    EXPECT_EQ(GameOverStage::label(*screen, "CoinsValue"), std::to_string(balance));
    game.stage.Step(FramesFor(UIGameOverController::CountUpDelay));
    game.stage.Step(FramesFor(UIGameOverController::CountUpSeconds) / 2);
    const std::int32_t halfway = std::stoi(GameOverStage::label(*screen, "CoinsValue"));
    EXPECT_GT(halfway, balance);
    EXPECT_LT(halfway, balance + 20);
    game.stage.Step(FramesFor(UIGameOverController::CountUpSeconds));
    EXPECT_EQ(GameOverStage::label(*screen, "CoinsValue"), std::to_string(balance + 20));

    screen->TapMenuButton();
    const auto stored = StoredConfig();
    EXPECT_EQ(stored->GetCoin(), balance + 20);
    EXPECT_EQ(stored->GetCountPlay(Mode), playsBefore + 1);
    EXPECT_GT(stored->GetTimeLastPlay(), 0);
}

TEST(GameOver, RetryMenuAndTheBackKeyRemoveTheSavedGameAndLoadTheirSceneOnce) {
    struct Case {
        const char* how;
        const char* scene;
    };
    for (const Case c : {Case{"retry", GameSceneName}, Case{"menu", MenuSceneName},
                         Case{"back key", MenuSceneName}}) {
        SCOPED_TRACE(c.how);
        GameOverStage game;
        UIGameOverController* screen = game.endGame();
        ASSERT_NE(screen, nullptr);
        const engine::Scene* original = game.stage.world.ActiveScene();
        const PlayerData* over = game.stage.Player();
        const std::string file = GameDataController::Instance().FilePath;
        std::ofstream(file) << "a game left in the middle";

        const std::string how = c.how;
        if (how == "retry") {
            screen->TapRetryButton();
            screen->TapRetryButton();
            screen->TapMenuButton(); // one way out only
        } else if (how == "menu") {
            screen->TapMenuButton();
            screen->TapRetryButton();
        } else {
            game.stage.PressBackKey();
            game.stage.Step();
            screen->TapRetryButton();
        }
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_TRUE(game.reached(original, c.scene));
        game.stage.Step();
        EXPECT_EQ(game.stage.world.RunningScenes().size(), 1u);
        EXPECT_EQ(game.stage.world.FindComponent<UIGameOverController>(), nullptr);
        if (std::string(c.scene) == GameSceneName) {
            PlayerData* next = game.stage.Player();
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next, over);
            EXPECT_EQ(next->GetGameStatus(), GameStatus::Playing);
            EXPECT_EQ(next->GetPlayTypeMode(), PlayTypeMode::MovesEasy);
            EXPECT_EQ(next->CurrentScore(), 0);
        } else {
            EXPECT_NE(game.stage.world.FindComponent<UIMenuController>(), nullptr);
        }
    }
}

} // namespace
} // namespace zt::test
