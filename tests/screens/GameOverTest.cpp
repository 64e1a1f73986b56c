// The game-over screen: the results it shows, the best score it keeps, the coins and the play
// count it stores, the saved game it removes, and the scene Retry, Menu and the back key load.

#include "presentation/SceneParts.h"
#include "screens/GameOverStage.h"
#include "screens/MenuScene.h"
#include "screens/MenuStage.h"
#include "screens/SceneController.h"
#include "screens/UIBestBadge.h"
#include "screens/UIGameOverController.h"
#include "screens/UIMenuController.h"
#include "services/AchievementInfo.h"
#include "support/RecordingGamesService.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace zt::test {
namespace {

// The game always scores 6, so the cases lie below, at and above it: a stored 5 is replaced by 6,
// an equal 6 is no new best, and 100 stays.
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
        // With 0 nothing is written, so that case runs without a record. Storing has to come
        // before the game ends, since the screen compares its score with what is stored.
        if (c.storedScore > 0) {
            game.storeBest(c.storedScore, 3);
        }
        UIGameOverController* screen = game.endGame();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->IsNewBest(), c.newBest);
        EXPECT_EQ(screen->BestScore(), c.best);
        // Read back from the save file through a separate controller, so this proves that the best
        // was written and not just held in memory.
        EXPECT_EQ(GameOverStage::storedBest(), c.best);
        EXPECT_EQ(GameOverStage::label(*screen, "ScoreValue"), "6");
        EXPECT_EQ(GameOverStage::label(*screen, "LevelValue"), "1");
        EXPECT_EQ(GameOverStage::label(*screen, "BestValue"), std::to_string(c.best));
        EXPECT_EQ(GameOverStage::label(*screen, "Reason"), "No moves left");
        // The badge marks a new best only, once the background stands.
        game.stage.Step(FramesFor(UIGameOverController::CountUpDelay(0)));
        ASSERT_NE(screen->Badge(), nullptr);
        EXPECT_EQ(screen->Badge()->Object().ActiveSelf(), c.newBest);
    }
}

// Covers both directions of the report: what reaches the games service, and how the stored states
// change so that sent entries can be told from unsent ones.
TEST(GameOver, WithSignInItReportsTheNewBestAndEveryEarnedAchievement) {
    GameOverStage game;
    RecordingGamesService games;
    SceneParameter::Instance().IsLoginInGameCenter(true);
    ConfigDataController& config = ConfigDataController::Instance();
    // Indexes 0 and 12 end up as the two reports below. Index 40 is set as well but yields no
    // report, and so keeps the Clear state instead of moving to Sent.
    for (const std::int32_t index : {0, 12, 40}) {
        config.SetAchievements(index);
    }
    ASSERT_NE(game.endGame(), nullptr);
    using Report = RecordingGamesService::Report;
    // The whole list is compared, so the order counts too: the score of 6 first, then the level of
    // 1, with nothing reported twice.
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

// Notes the first frame in which each stage of the sequence is seen, then compares those frame
// numbers with each other and with the theme's times.
TEST(GameOver, TheSequenceFollowsTheThemesTimes) {
    for (const std::int32_t theme : {0, 1, 2}) {
        SCOPED_TRACE(theme);
        GameOverStage game(theme);
        engine::World& world = game.stage.world;
        // The heights are taken while the game still runs, because the lift is measured against
        // them and the parts have already moved when the screen exists.
        std::vector<std::pair<engine::SceneObject*, float>> playParts;
        for (engine::SceneObject* part : world.FindAllWithTag("UIPlay")) {
            playParts.emplace_back(part, part->LocalPosition().y);
        }
        ASSERT_GE(playParts.size(), 2u); // the play interface and the pause button

        // Uses openScreen and not endGame, which would run on past the opening: the transparent
        // background and the children's starting heights can be read only before the screen first
        // runs.
        UIGameOverController* screen = game.openScreen();
        ASSERT_NE(screen, nullptr);
        for (const auto& [part, y] : playParts) {
            EXPECT_FLOAT_EQ(part->LocalPosition().y, y + UIGameOverController::PlayInterfaceLift);
        }
        EXPECT_TRUE(engine::Camera::Main(world)->BlurOn());
        engine::SceneObject* background = world.FindWithTag("PanelGameOverBackground");
        engine::SceneObject* panel = world.FindWithTag("PanelGameOverFame");
        ASSERT_NE(background, nullptr);
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(ImageColor(background).a, 0.0f);
        // The list is kept so that index i means the same child here, in startY and in the loop
        // below.
        const std::vector<engine::SceneObject*> children = panel->Children();
        std::vector<float> startY;
        for (engine::SceneObject* child : children) {
            startY.push_back(child->LocalPosition().y);
        }
        const std::string balance = GameOverStage::label(*screen, "CoinsValue");

        // Here -1 means not seen yet, and each is set once only. A stage that never comes within
        // the 60 frames keeps -1 and fails one of the comparisons after the loop.
        int backgroundFrame = -1;
        int badgeFrame = -1;
        int countFrame = -1;
        int firstChildFrame = -1;
        int lastChildFrame = -1;
        float alpha = 0.0f;
        for (int frame = 1; frame <= 60; ++frame) {
            game.stage.Step();
            const float nowAlpha = ImageColor(background).a;
            // The background may only get denser; one step back in any frame would be a visible
            // flicker.
            EXPECT_GE(nowAlpha, alpha);
            alpha = nowAlpha;
            // The children start startDrop below their places, so a child has settled when it has
            // risen by just that much. The comparison is exact on purpose: a child that is merely
            // close is still moving.
            auto reached = [&](std::size_t i) {
                return children[i]->LocalPosition().y == startY[i] + GameOverRise.startDrop;
            };
            if (firstChildFrame < 0 && reached(0)) {
                firstChildFrame = frame;
            }
            if (lastChildFrame < 0 && reached(children.size() - 1)) {
                lastChildFrame = frame;
            }
            if (backgroundFrame < 0 && screen->IsBackgroundFinished()) {
                backgroundFrame = frame;
            }
            if (badgeFrame < 0 && screen->Badge()->Object().ActiveSelf()) {
                badgeFrame = frame;
            }
            if (countFrame < 0 && GameOverStage::label(*screen, "CoinsValue") != balance) {
                countFrame = frame;
            }
        }
        const float goal = UIGameOverController::GoalAlphaColor(theme);
        EXPECT_FLOAT_EQ(goal, theme == 0 ? 1.0f : 0.8f);
        // The goal alpha also serves as the fade's length in seconds: 1.0 takes about one second
        // and 0.8 about 0.8 s. The slack is just over one frame, as the end can only be noticed on
        // a whole frame.
        EXPECT_NEAR(static_cast<float>(backgroundFrame) * FrameTime, goal, FrameTime * 1.01f);
        EXPECT_GT(alpha, 0.0f);
        // The new best (the first score of the way of playing) pops with the background.
        EXPECT_EQ(badgeFrame, backgroundFrame);
        // By the end of the loop the pop is over, so the badge must rest at its final scale.
        EXPECT_FLOAT_EQ(screen->Badge()->Object().LocalScale().x, UIBestBadge::EndScale.x);
        // The wait begins in the frame the background stood; the count shows from the frame
        // after the wait is over.
        EXPECT_EQ(countFrame - backgroundFrame, FramesFor(UIGameOverController::CountUpWait) + 1);
        EXPECT_EQ(GameOverStage::label(*screen, "CoinsValue"),
                  std::to_string(screen->SavedCoins()));
        // A cascade: the first child settles first, and every child is back at its place.
        EXPECT_GT(firstChildFrame, 0);
        EXPECT_GT(lastChildFrame, firstChildFrame);
    }
}

// Lets the automatic player go through several games in a row, telling them apart by their
// PlayerData, to show that the retry repeats and is not a single event.
TEST(GameOver, AutomaticPlayRetriesASecondAfterEachGameOver) {
    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
    SceneParameter::Instance().AutoPlay(ToInt(AutoPlay::Auto));
    stage.Open();
    std::vector<const PlayerData*> games;
    int screensSeen = 0;
    int screenFrames = 0;
    // Ends as soon as the fourth game has begun; the frame limit keeps a retry that never comes
    // from hanging the run.
    for (int frame = 0; frame < 3000 && games.size() < 4; ++frame) {
        PlayerData* player = stage.Player();
        // There may be no player while scenes change. A pointer that differs from the last one
        // means a new game; the stored pointers are only compared, never followed, as the earlier
        // games are gone.
        if (player != nullptr && (games.empty() || games.back() != player)) {
            games.push_back(player);
            // One move a game, so each ends on the automatic player's first path.
            player->LevelControl().SetMovesCount(1);
        }
        const auto* screen = stage.world.FindComponent<UIGameOverController>();
        if (screen == nullptr) {
            screenFrames = 0;
        } else {
            // Each game's screen goes with its scene, so a new one follows a frame without.
            screensSeen += screenFrames == 0 ? 1 : 0;
            // Counts the frames this screen has been up, this one included, and starts from 0
            // again whenever no screen is found.
            ++screenFrames;
            // The retry comes after a second, not before.
            if (screenFrames <= FramesFor(UIGameOverController::AutoRetryWait)) {
                EXPECT_FALSE(screen->IsTapped(UIGameOverController::ButtonType::Retry));
            }
        }
        stage.Step();
    }
    EXPECT_GE(screensSeen, 3);
    ASSERT_GE(games.size(), 4u); // three games over, and the fourth under way
    // The setting has to survive the scene changes, or the chain would stop after one retry.
    EXPECT_EQ(SceneParameter::Instance().AutoPlay(), ToInt(AutoPlay::Auto));
}

TEST(GameOver, TheDoubledLevelBonusAndThePlayCountAreStoredOnLeaving) {
    GameOverStage game;
    // The count is taken from the stored configuration before the game ends, so the check at the
    // end measures this game alone.
    const std::int32_t playsBefore = StoredConfig()->GetCountPlay(Mode);
    UIGameOverController* screen = game.endGame();
    ASSERT_NE(screen, nullptr);
    const std::int32_t balance = screen->Results().Coins;
    // 10 coins a level reached, doubled here.
    EXPECT_EQ(screen->SavedCoins(), balance + 20);
    // The label shows the balance and counts the bonus up onto it once the screen settled.
    EXPECT_EQ(GameOverStage::label(*screen, "CoinsValue"), std::to_string(balance));
    game.stage.Step(FramesFor(UIGameOverController::CountUpDelay(0)));
    // Half of the counting time, where the label must lie strictly between the two totals: neither
    // still waiting nor jumped to the end.
    game.stage.Step(FramesFor(UIGameOverController::CountUpSeconds) / 2);
    const std::int32_t halfway = std::stoi(GameOverStage::label(*screen, "CoinsValue"));
    EXPECT_GT(halfway, balance);
    EXPECT_LT(halfway, balance + 20);
    // Runs well past the end of the count, which shows that the label stops at the total and does
    // not overshoot.
    game.stage.Step(FramesFor(UIGameOverController::CountUpSeconds));
    EXPECT_EQ(GameOverStage::label(*screen, "CoinsValue"), std::to_string(balance + 20));

    // No frame is stepped between the tap and the reading of the stored values, so leaving has to
    // save within the call itself and not when the scene changes.
    screen->TapMenuButton();
    const auto stored = StoredConfig();
    EXPECT_EQ(stored->GetCoin(), balance + 20);
    EXPECT_EQ(stored->GetCountPlay(Mode), playsBefore + 1);
    EXPECT_GT(stored->GetTimeLastPlay(), 0);
}

// Each way out is followed by a tap on another button, which must have no effect: the first choice
// decides the scene.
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
        // Kept because a retry loads a scene of the same name; only the pointer tells the new one
        // from the finished one.
        const engine::Scene* original = game.stage.world.ActiveScene();
        const PlayerData* over = game.stage.Player();
        const std::string file = GameDataController::Instance().FilePath;
        // Puts a file where the saved game lies, as otherwise its absence later would prove
        // nothing.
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
            // The key takes effect in a frame, whereas the tap methods act at once, so the step
            // has to come before the rival tap.
            game.stage.Step();
            screen->TapRetryButton();
        }
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_TRUE(game.reached(original, c.scene));
        game.stage.Step();
        // A single running scene shows both that the old one was taken down and that the extra
        // taps did not load another beside it.
        EXPECT_EQ(game.stage.world.RunningScenes().size(), 1u);
        EXPECT_EQ(game.stage.world.FindComponent<UIGameOverController>(), nullptr);
        if (std::string(c.scene) == GameSceneName) {
            PlayerData* next = game.stage.Player();
            ASSERT_NE(next, nullptr);
            // A different PlayerData with a score of 0 shows a game begun afresh, while the way of
            // playing is carried over from the last one.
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
