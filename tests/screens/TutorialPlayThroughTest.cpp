// Each way of playing as a new player meets it: from a fresh data folder the game opens with its
// tutorial, a scripted finger follows the example paths and taps where the markers point, the
// messages come in their order, the game over ends the tutorial, and for the easy moves way the
// menu then offers all three ways of playing.

#include "screens/MessageWindow.h"
#include "screens/ScriptedTutorialPlayer.h"
#include "support/AnalyticsEvents.h"

namespace zt::test {
namespace {

TEST(TutorialPlayThrough, MovesEasyTeachesStepByStepAndThenTheMenuOffersEveryWayOfPlaying) {
    MenuStage stage;
    ScriptedTutorialPlayer run(stage);
    run.stage.Start(MenuSceneName);
    run.stage.Step(2);
    UIMenuController* menu = run.stage.Find<UIMenuController>();
    ASSERT_NE(menu, nullptr);
    menu->Object().FindChild("MenuPlayFirst")->GetComponent<engine::Button>()->Click();
    ASSERT_GT(run.stage.StepUntilScene(GameSceneName, 600), 0);
    run.stage.StepUntil([&] { return run.player() != nullptr; });
    ASSERT_NE(run.player(), nullptr);
    ASSERT_EQ(run.player()->TutorialState(), 0);

    const std::vector<std::int32_t> steps = run.playToGameOver();
    // Every step in its order, through the item lesson, up to the last message.
    EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(run.messages, TutorialTexts(PlayTypeMode::MovesEasy, {0, 1, 2, 3, 6, 7, 8, 9}));
    // Each new step was reported, in its order.
    std::vector<std::string> reported;
    for (const std::string& event : AnalyticsEventsNamed("Tutorial_MoveEasy")) {
        if (reported.empty() || reported.back() != event) {
            reported.push_back(event);
        }
    }
    std::vector<std::string> expectedEvents;
    for (const char* status :
         {"000", "001", "002", "003", "004", "005", "006", "007", "008", "009", "010"}) {
        expectedEvents.push_back(std::string("Tutorial_MoveEasy {\"status\":\"") + status + "\"}");
    }
    EXPECT_EQ(reported, expectedEvents);

    UIGameOverController* gameOver = run.waitForGameOverScreen();
    ASSERT_NE(gameOver, nullptr);
    EXPECT_TRUE(gameOver->IsEndTutorial());
    EXPECT_TRUE(gameOver->IsTutorialBonus());
    EXPECT_EQ(gameOver->SavedCoins(),
              gameOver->Results().Coins + gameOver->Results().BonusCoins + TutorialBonusCoins);
    // The closing message comes, and when it has gone the bonus counts up.
    EXPECT_GT(run.stage.StepUntil(
                  [&] { return run.stage.Find<UIGameOverMessageController>() != nullptr; }, 200),
              0);
    const int counted = run.stage.StepUntil([&] { return gameOver->IsTutorialCountUpDone(); }, 300);
    EXPECT_GT(counted, 0);

    gameOver->TapMenuButton();
    ASSERT_GT(run.stage.StepUntilScene(MenuSceneName, 600), 0);
    run.stage.Step(2);
    EXPECT_EQ(StoredConfig()->GetTutorialStatus(PlayType::Easy, PlayMode::MovesMode),
              ToInt(TutorialStatus::End));
    menu = run.stage.Find<UIMenuController>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->Object().FindChild("MenuPlayFirst")->ActiveSelf());
    for (const char* name : {"MenuPlayMove1", "MenuPlayMove2", "MenuPlayTime1"}) {
        EXPECT_TRUE(menu->Object().FindChild(name)->ActiveSelf()) << name;
    }
}

struct DirectWay {
    const char* name;
    PlayType type;
    PlayMode mode;
    PlayTypeMode way;
    std::vector<int> messageSteps;
    std::vector<std::int32_t> steps; // after each move, where they change
};

TEST(TutorialPlayThrough, MovesHardAndTimeEachOpenWithTheirOwnTutorialAndEndItAtGameOver) {
    const std::vector<DirectWay> ways = {
        {"moves hard",
         PlayType::Hard,
         PlayMode::MovesMode,
         PlayTypeMode::MovesHard,
         {0, 1, 2},
         {1, 2, 10}},
        {"time",
         PlayType::Easy,
         PlayMode::TimeMode,
         PlayTypeMode::Time,
         {0, 1, 2, 3, 4},
         {1, 2, 3, 4, 5}},
    };
    for (const DirectWay& w : ways) {
        SCOPED_TRACE(w.name);
        MenuStage stage(true);
        ScriptedTutorialPlayer run(stage);
        SceneParameter::Instance().PlayType(ToInt(w.type));
        SceneParameter::Instance().PlayMode(ToInt(w.mode));
        run.stage.Start();
        run.stage.StepUntil([&] { return run.player() != nullptr; }, 600);
        ASSERT_NE(run.player(), nullptr);
        ASSERT_EQ(run.player()->TutorialState(), 0);

        // In time mode the player stops at the last step and the bar runs out by itself.
        const std::vector<std::int32_t> steps =
            run.playToGameOver(w.mode == PlayMode::TimeMode ? w.steps.back() : -2);
        EXPECT_EQ(steps, w.steps);
        const std::vector<std::string> expected = TutorialTexts(w.way, w.messageSteps);
        // While the board has no three cubes of one colour the hard tutorial says so instead of
        // drawing an example, and searches again after each refill.
        const std::string notFound =
            RemoveBackSlashEscapeString(UiText(TutorialMessageKey(w.way, 1, true)));
        std::vector<std::string> shown;
        for (const std::string& text : run.messages) {
            const bool saysNoCubes = w.way == PlayTypeMode::MovesHard && text == notFound;
            if (!saysNoCubes && (shown.empty() || shown.back() != text)) {
                shown.push_back(text);
            }
        }
        EXPECT_EQ(shown, expected);

        UIGameOverController* gameOver = run.waitForGameOverScreen();
        ASSERT_NE(gameOver, nullptr);
        EXPECT_TRUE(gameOver->IsEndTutorial());
        EXPECT_FALSE(gameOver->IsTutorialBonus());
        gameOver->TapMenuButton();
        ASSERT_GT(run.stage.StepUntilScene(MenuSceneName, 600), 0);
        EXPECT_EQ(StoredConfig()->GetTutorialStatus(w.type, w.mode), ToInt(TutorialStatus::End));
    }
}

} // namespace
} // namespace zt::test
