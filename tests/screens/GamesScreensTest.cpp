// The games service's two screens from the menu: they open over it, hold it in Pause, and the
// back key or Close sends them away; the leaderboard lists the ten highest of each board with
// the best picked out, the achievements show when each was earned and what the others need.

#include "engine/render/Button.h"
#include "engine/render/ButtonFocus.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "persistence/RankingDataController.h"
#include "presentation/SceneParts.h"
#include "screens/MenuController.h"
#include "screens/MenuStage.h"
#include "screens/UIAchievementsController.h"
#include "screens/UILeaderboardController.h"
#include "screens/UIMenuController.h"
#include "services/AchievementInfo.h"
#include "support/LogCapture.h"

#include <set>

namespace zt::test {
namespace {

// GoogleTest builds this fixture anew for each test, and the stage resets the records as it is
// made, so no test sees what another one saved. Records a test needs are written before open(),
// which builds the menu; menu() finds nothing until then.
class GamesScreens : public ::testing::Test {
protected:
    void open() {
        stage.Start(MenuSceneName);
        stage.Step();
        // A failed ASSERT leaves open() only and the test body runs on, so look here first when a
        // later use of menu() goes wrong.
        ASSERT_NE(menu(), nullptr);
    }
    UIMenuController* menu() const { return stage.Find<UIMenuController>(); }
    void click(engine::SceneObject* object) {
        ASSERT_NE(object, nullptr);
        // Calls the button directly, with no touch through the stage's input; what it brings about
        // is looked for after the next Step().
        object->GetComponent<engine::Button>()->Click();
    }
    void clickMenu(const char* name) { click(menu()->Object().FindChild(name)); }
    static engine::SceneObject* row(UIGamesScreen& screen, const std::string& name) {
        // Gives nullptr when the list has no such row, which the tests use to check that a row is
        // absent.
        return screen.Object().FindChild("Frame/List/" + name);
    }
    static std::string text(engine::SceneObject* row, const char* label) {
        // A missing row reads as "(no row)", so it can be told from a row whose label is empty.
        return row != nullptr ? LabelText(row->FindChild(label)) : "(no row)";
    }
    MenuStage stage;
};

// Goes through both buttons with both ways of closing. Each of the four cases has a stage of its
// own, so neither an open screen nor a menu status carries over to the next.
TEST_F(GamesScreens, EachOpensFromTheMenuAndTheBackKeyOrCloseSendsItAway) {
    struct Case {
        const char* button;
        bool byBackKey;
    };
    for (const Case c : {Case{"MenuRanking", true}, Case{"MenuRanking", false},
                         Case{"MenuAchievements", true}, Case{"MenuAchievements", false}}) {
        SCOPED_TRACE(std::string(c.button) + (c.byBackKey ? " by the back key" : " by Close"));
        MenuStage fresh;
        fresh.Start(MenuSceneName);
        fresh.Step();
        UIMenuController* menu = fresh.Find<UIMenuController>();
        ASSERT_NE(menu, nullptr);
        menu->Object().FindChild(c.button)->GetComponent<engine::Button>()->Click();
        fresh.Step();
        UIGamesScreen* screen = fresh.Find<UIGamesScreen>();
        ASSERT_NE(screen, nullptr);
        // Compares two truths: the ranking button must give the leaderboard, and the achievements
        // button a games screen that is not one. The string_view makes it a comparison of
        // characters instead of pointers.
        EXPECT_EQ(std::string_view(c.button) == "MenuRanking",
                  dynamic_cast<UILeaderboardController*>(screen) != nullptr);
        EXPECT_EQ(menu->GetMenuStatus(), MenuStatus::Pause);
        fresh.Step(20);

        // The key is only noted here and reaches the screen in the next Step(), while Click() acts
        // at once; the Step() after the branch serves both.
        if (c.byBackKey) {
            fresh.PressBackKey();
        } else {
            screen->Object().FindChild("Frame/Close")->GetComponent<engine::Button>()->Click();
        }
        fresh.Step();
        EXPECT_TRUE(screen->IsClosing());
        // StepUntil gives -1 when the limit runs out, so a result above 0 means the screen went
        // within 100 frames, or 4 s. The screen pointer must not be used after this.
        ASSERT_GT(fresh.StepUntil([&] { return fresh.Find<UIGamesScreen>() == nullptr; }, 100), 0);
        EXPECT_EQ(menu->GetMenuStatus(), MenuStatus::Menu);
        EXPECT_FALSE(menu->IsShownQuitMessage) << "the back key that closed it opened the quit";

        // The menu is itself again: its back key asks to quit.
        fresh.PressBackKey();
        fresh.Step();
        EXPECT_TRUE(menu->IsShownQuitMessage);
    }
}

// The screen point a tap must hit to press a part of a canvas.
engine::Vec2 screenPointOf(const engine::World& world, const engine::SceneObject& object) {
    // The object's place is in world units and Hold() takes pixels, so the point is worked out
    // through the canvas the object stands in and the current screen.
    const engine::Canvas* canvas = engine::CanvasOf(object);
    return canvas->SpaceFor(world.Screen()).ToPixels(object.WorldPosition()).value();
}

TEST_F(GamesScreens, WhileOneIsOpenTheMenuBeneathTakesNoTapAndNoKeyboardFocus) {
    // Until this tutorial has ended the menu hides MenuPlayMove1, and a tap on its place would
    // prove nothing. The status has to be stored before open() builds the menu.
    ConfigDataController::Instance().SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode,
                                                       ToInt(TutorialStatus::End),
                                                       ToInt(TutorialStatus::End));
    ASSERT_TRUE(ConfigDataController::Instance().SaveData());
    open();
    auto& focus = stage.world.CreateObject("Focus").AddComponent<engine::ButtonFocus>();
    menu()->TapRankingButton();
    stage.Step(30);
    auto* board = stage.Find<UILeaderboardController>();
    ASSERT_NE(board, nullptr);

    // A tap where the first play button lies, beneath the open screen.
    stage.Hold(screenPointOf(stage.world, *menu()->Object().FindChild("MenuPlayMove1")));
    // This frame carries the touch going down; after Lift() the next one carries it going up, and
    // one more lets a press take effect.
    stage.Step();
    stage.Lift();
    stage.Step(2);
    EXPECT_FALSE(menu()->IsTapped(0)) << "the play button under the screen was pressed";

    // Tab goes round the screen's own buttons only: three tabs and Close.
    std::set<const engine::Component*> reached;
    // Eight presses go twice round four buttons, so the step from the last back to the first is
    // covered too. The set keeps each button once, which is why 4 are expected after 8 presses.
    for (int i = 0; i < 8; ++i) {
        stage.PressKey(engine::Key::Tab);
        stage.Step();
        ASSERT_NE(focus.Focused(), nullptr);
        EXPECT_TRUE(focus.Focused()->Object().IsDescendantOf(board->Object()))
            << focus.Focused()->Object().Name();
        reached.insert(focus.Focused());
    }
    EXPECT_EQ(reached.size(), 4u);

    // Nor does the menu open a second screen over the first.
    menu()->TapAchievementsButton();
    // The call above goes past the touch input, so here the menu itself has to refuse.
    stage.Step();
    EXPECT_EQ(stage.Find<UIAchievementsController>(), nullptr);
}

TEST(GamesScreenTemplates, EveryPartTheScreensNameIsInEachTheme) {
    for (const std::int32_t theme : {0, 1, 2}) {
        SCOPED_TRACE(theme);
        MenuStage stage;
        // Set after the stage is made, since its constructor resets the records, and before
        // Start(), since the menu is built in the theme it finds stored.
        ConfigDataController::Instance().SetSkinId(theme);
        ASSERT_TRUE(ConfigDataController::Instance().SaveData());
        LogCapture log;
        stage.Start(MenuSceneName);
        stage.Step();
        UIMenuController* menu = stage.Find<UIMenuController>();
        ASSERT_NE(menu, nullptr);
        menu->TapRankingButton();
        stage.Step();
        ASSERT_NE(stage.Find<UILeaderboardController>(), nullptr);
        stage.Find<UIGamesScreen>()->TapCloseButton();
        // The leaderboard has to be gone before the achievements are asked for, because the menu
        // opens no second screen over an open one.
        stage.StepUntil([&] { return stage.Find<UIGamesScreen>() == nullptr; }, 100);
        menu->TapAchievementsButton();
        stage.Step();
        ASSERT_NE(stage.Find<UIAchievementsController>(), nullptr);
        // Passes when no captured line holds one of these marks; the log is captured from before
        // Start(), so the building of the menu counts as well.
        for (const std::string& line : log.Lines()) {
            for (const char* trouble : {"UIGamesScreen", "Templates:", "UICanvas"}) {
                EXPECT_EQ(line.find(trouble), std::string::npos) << line;
            }
        }
    }
}

TEST_F(GamesScreens, TheLeaderboardShowsTheTenHighestOfBothBoardsWithTheBestPickedOut) {
    RankingDataController& record = RankingDataController::Instance();
    const std::string scoreBoard = LeaderboardScoreId(PlayTypeMode::MovesHard);
    // Twelve reports from 1,000 to 12,000, each dated a second after the last. Ten rows hold
    // 12,000 down to 3,000, so 1,000 and 2,000 drop out and the top row has the date ending in
    // 012.
    for (std::int64_t value = 1; value <= 12; ++value) {
        record.AddReport(scoreBoard, value * 1000, 1'700'000'000 + value);
    }
    record.AddReport(LeaderboardLevelId(PlayTypeMode::MovesHard), 4, 1'700'000'000);
    ASSERT_TRUE(record.SaveData());
    ScoreDataController& scores = ScoreDataController::Instance();
    // The player's best is kept in a record apart from the reports. It is set to the top value of
    // each board, 12000 and 4, so that Score1 and Level1 are the rows to pick out.
    scores.SetData(ToInt(PlayTypeMode::MovesHard), 12000, 4);
    ASSERT_TRUE(scores.SaveData());

    open();
    menu()->TapRankingButton();
    stage.Step();
    auto* board = stage.Find<UILeaderboardController>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->CurrentMode(), PlayTypeMode::MovesEasy);
    EXPECT_NE(row(*board, "ScoreEmpty"), nullptr) << "nothing reported in moves easy";

    click(board->Object().FindChild("Frame/Tabs/TabHard"));
    stage.Step(); // the rows of the first tab go at the end of the frame
    EXPECT_EQ(board->CurrentMode(), PlayTypeMode::MovesHard);
    EXPECT_EQ(text(row(*board, "Score1"), "Value"), "12,000");
    EXPECT_EQ(text(row(*board, "Score1"), "Date"), DateText(1'700'000'012));
    EXPECT_EQ(text(row(*board, "Score10"), "Value"), "3,000");
    EXPECT_EQ(row(*board, "Score11"), nullptr);
    EXPECT_EQ(text(row(*board, "Level1"), "Value"), "4");
    EXPECT_EQ(row(*board, "Level2"), nullptr);
    EXPECT_EQ(row(*board, "ScoreEmpty"), nullptr);
    // The player's best stands out from the rows below it.
    EXPECT_NE(ImageColor(row(*board, "Score1")), ImageColor(row(*board, "Score2")));
    // Both top rows are bests and share one colour. Rows are compared with each other, so the test
    // holds no colour of a theme.
    EXPECT_EQ(ImageColor(row(*board, "Score1")), ImageColor(row(*board, "Level1")));
}

// In Arabic the ranking reads from the right: the tabs, the two columns under their headings
// and each row's place before its value; English reads from the left.
TEST(GamesScreenLanguages, TheLeaderboardReadsFromTheRightInArabic) {
    for (const auto& [langId, fromTheRight] : {std::pair{0, false}, std::pair{11, true}}) {
        SCOPED_TRACE(langId);
        MenuStage stage;
        RankingDataController& record = RankingDataController::Instance();
        record.AddReport(LeaderboardScoreId(PlayTypeMode::MovesEasy), 900, 1'700'000'000);
        record.AddReport(LeaderboardLevelId(PlayTypeMode::MovesEasy), 3, 1'700'000'000);
        ASSERT_TRUE(record.SaveData());
        ConfigDataController::Instance().SetLangId(langId);
        ASSERT_TRUE(ConfigDataController::Instance().SaveData());
        Lang::Instance().LangId(langId);
        stage.Start(MenuSceneName);
        stage.Step();
        auto* menu = stage.Find<UIMenuController>();
        ASSERT_NE(menu, nullptr);
        menu->TapRankingButton();
        stage.Step();
        auto* board = stage.Find<UILeaderboardController>();
        ASSERT_NE(board, nullptr);
        auto x = [&](const std::string& path) {
            const engine::SceneObject* part = board->Object().FindChild(path);
            EXPECT_NE(part, nullptr) << path;
            return part != nullptr ? part->WorldPosition().x : 0.0f;
        };
        EXPECT_EQ(x("Frame/Tabs/TabEasy") > x("Frame/Tabs/TabHard"), fromTheRight);
        EXPECT_EQ(x("Frame/Headers/ScoreHeader") > x("Frame/Headers/LevelHeader"), fromTheRight);
        // Each column under its heading, each row's place before its value.
        EXPECT_FLOAT_EQ(x("Frame/List/Score1"), x("Frame/Headers/ScoreHeader"));
        EXPECT_FLOAT_EQ(x("Frame/List/Level1"), x("Frame/Headers/LevelHeader"));
        EXPECT_EQ(x("Frame/List/Score1/Medal") > x("Frame/List/Score1/Value"), fromTheRight);
        EXPECT_EQ(x("Frame/List/LevelOpen4/Medal") > x("Frame/List/LevelOpen4/Value"),
                  fromTheRight);
    }
}

TEST_F(GamesScreens, TheAchievementsShowWhenEachWasEarnedAndWhatTheOthersNeed) {
    RankingDataController& record = RankingDataController::Instance();
    record.Unlock(AchievementInfo::GetId(1), 1'700'000'000);
    record.Unlock(AchievementInfo::GetId(27), 1'700'100'000);
    ASSERT_TRUE(record.SaveData());

    open();
    menu()->TapAchievementsButton();
    stage.Step();
    auto* list = stage.Find<UIAchievementsController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(LabelText(list->Object().FindChild("Frame/Count")), "Earned: 2 / 30");
    EXPECT_EQ(list->CurrentEntries(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    engine::SceneObject* earned = row(*list, "combo_2");
    engine::SceneObject* notYet = row(*list, "combo_1");
    EXPECT_EQ(text(earned, "Title"), "Combo 2");
    EXPECT_EQ(text(earned, "Date"), DateText(1'700'000'000));
    EXPECT_EQ(text(notYet, "Date"), "");
    EXPECT_EQ(text(notYet, "Condition"), "Trace 3 equal numbers in a row, 1× in one path");
    EXPECT_EQ(text(row(*list, "cube_combo_3"), "Condition"),
              "Trace 3 equal cubes in a row, 3× in one path");
    // Not earned yet: dimmed.
    EXPECT_NE(LabelColor(notYet->FindChild("Title")), LabelColor(earned->FindChild("Title")));

    click(list->Object().FindChild("Frame/Tabs/TabTime"));
    stage.Step();
    EXPECT_EQ(list->CurrentEntries(), (std::vector<std::int32_t>{23, 24, 25, 26, 27, 28, 29}));
    engine::SceneObject* level16 = row(*list, "level_time_mode_20");
    EXPECT_EQ(text(level16, "Title"), "Level 16");
    EXPECT_EQ(text(level16, "Condition"), "Reach level 16 in Time attack");
    EXPECT_EQ(text(level16, "Date"), DateText(1'700'100'000));
    EXPECT_EQ(text(row(*list, "level_time_mode_100"), "Title"), "Level 31");
}

} // namespace
} // namespace zt::test
