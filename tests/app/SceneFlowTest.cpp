// The start-up scene as the app registers it: where it goes with and without a saved game, a
// run for one way of playing, and what it prepares on the way (frame rate, notifications,
// sign-in).

#include "app/Scenes.h"
#include "board/MatrixData.h"
#include "play/GameController.h"
#include "screens/MenuStage.h"
#include "screens/UIMenuController.h"
#include "services/NotificationService.h"
#include "support/RecordingGamesService.h"
#include "support/RecordingNotifications.h"

#include <array>

namespace zt::test {
namespace {

// A saved moves game on the hard board, left in the given scene.
void saveGame(SceneId sceneId) {
    MatrixData matrix(PlayType::Hard, PlayMode::MovesMode);
    for (int r = 1; r <= RowMax; ++r) {
        for (int c = 1; c <= ColMax; ++c) {
            ElementData cell;
            cell.Row = r;
            cell.Col = c;
            // Gives types 1 to 4 by diagonal: cell (1, 1) gets 1 + 2 % 4 = 3 and its neighbour (1,
            // 2) gets 1 + 3 % 4 = 4. Cells side by side or one above the other therefore never
            // match.
            cell.ElementType = 1 + (r + c) % 4;
            cell.Points = 1;
            matrix.SetElementData(r, c, cell, matrix.Element);
        }
    }
    std::array<std::int32_t, GameData::kSliderEntries> sliders{};
    std::array<std::int32_t, GameData::kUsedItemsEntries> used{};
    std::array<std::int32_t, GameData::kAchieveEntries> achieve;
    achieve.fill(-1);
    // A failed assertion leaves only this helper: the failure is recorded, but the calling test
    // goes on.
    ASSERT_TRUE(GameDataController::Instance().SaveData(
        matrix, sceneId, PlayType::Hard, PlayMode::MovesMode, GameStatus::Playing, -1, 2, 300,
        AutoPlay::Manual, -1, -1, 0, 9, 0, sliders, used, 0, 1, 1, achieve, 0, 0));
    GameDataController::ResetInstance(); // the start-up reads it from the file
}

// Puts a recording notification service in place for each test. The service is a member of the
// fixture, so TearDown clears the registered pointer before that member is destroyed.
class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override { SetNotificationService(&notifications); }
    void TearDown() override { SetNotificationService(nullptr); }
    // The app's scenes, the start-up scene, and frames until it has moved on.
    std::string startUp(MenuStage& stage, bool openGameDirectly = false) {
        app::RegisterScenes(stage.world, openGameDirectly);
        stage.Start();
        stage.StepUntil([&] { return stage.RunningScene() != SceneControlSceneName; }, 50);
        stage.Step();
        return stage.RunningScene();
    }
    RecordingNotifications notifications;
    RecordingGamesService games;
};

TEST_F(SceneFlow, TheStartUpOpensTheGameOnlyForAGameLeftInTheGameScene) {
    struct Case {
        const char* what;
        // Empty when the case starts without a saved game.
        std::optional<SceneId> saved;
        bool openGameDirectly;
        const char* scene;
    };
    for (const Case c : {Case{"no saved game", std::nullopt, false, MenuSceneName},
                         Case{"saved in the game scene", SceneId::Game, false, GameSceneName},
                         Case{"saved in the menu", SceneId::Menu, false, MenuSceneName},
                         Case{"a run for one way of playing", std::nullopt, true, GameSceneName}}) {
        SCOPED_TRACE(c.what);
        MenuStage stage;
        if (c.saved) {
            // Saved before startUp runs, because the file has to exist when the start-up scene
            // looks for it.
            saveGame(*c.saved);
        }
        EXPECT_EQ(startUp(stage, c.openGameDirectly), c.scene);
        // A count of one shows that the start-up scene was replaced and not left running beside
        // the next one.
        EXPECT_EQ(stage.world.RunningScenes().size(), 1u);
        // The string_view makes this a comparison of characters; two plain C strings would be
        // compared by address.
        if (std::string_view(c.scene) == MenuSceneName) {
            EXPECT_NE(stage.Find<UIMenuController>(), nullptr);
        } else {
            ASSERT_NE(stage.Find<GameController>(), nullptr);
        }
    }
}

TEST_F(SceneFlow, AResumedGameIsTheOneThatWasSaved) {
    MenuStage stage;
    // Sets the other mode first, so the MovesMode expected below has to come from the saved game
    // and cannot be a leftover parameter.
    SceneParameter::Instance().PlayMode(ToInt(PlayMode::TimeMode));
    saveGame(SceneId::Game);
    ASSERT_EQ(startUp(stage), GameSceneName);
    EXPECT_EQ(stage.Find<GameController>()->GetPlayType(), PlayType::Hard);
    EXPECT_EQ(stage.Find<GameController>()->GetPlayMode(), PlayMode::MovesMode);
}

TEST_F(SceneFlow, TheStartUpCancelsNoticesPacesAt25AndStoresTheSignIn) {
    for (const bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn);
        games.signInAnswer = signedIn;
        // The recorder lives through both passes, so without this reset the cancels of the first
        // pass could satisfy the check in the second.
        notifications.cancels = 0;
        MenuStage stage;
        app::RegisterScenes(stage.world);
        stage.Start();
        stage.Step();
        EXPECT_GE(notifications.cancels, 1);
        EXPECT_EQ(stage.world.TargetFrameRate(), 25);
        EXPECT_FALSE(stage.world.VerticalSync());
        // Both answers are tried because a flag that never changed would match one of them by
        // chance.
        EXPECT_EQ(SceneParameter::Instance().IsLoginInGameCenter(), signedIn);
    }
}

} // namespace
} // namespace zt::test
