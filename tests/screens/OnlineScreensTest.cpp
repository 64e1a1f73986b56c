// The screens' online side against a stand-in server: the ranking screen's boards (which one
// each tab asks for, the player's row among its neighbours, the local boards when the server
// is out of reach), the settings screen's Account row and the account's panel (a transfer code
// shown, one typed on the keypad and sent as the server reads it). Without an online side the
// screens stay as they were.

#include "engine/render/Button.h"
#include "engine/render/Label.h"
#include "persistence/RankingDataController.h"
#include "platform/SystemTime.h"
#include "presentation/SceneParts.h"
#include "screens/MenuStage.h"
#include "screens/OnlineBoardLines.h"
#include "screens/TransferCode.h"
#include "screens/UIAccountPanel.h"
#include "screens/UILeaderboardController.h"
#include "screens/UIMenuController.h"
#include "screens/UISettingController.h"
#include "services/AchievementInfo.h"
#include "support/FakeOnlineGames.h"

namespace zt::test {
namespace {

std::vector<std::int64_t> ranksOf(const std::vector<OnlineBoardLine>& lines) {
    std::vector<std::int64_t> ranks;
    for (const OnlineBoardLine& line : lines) {
        ranks.push_back(line.gap ? -1 : line.row.rank);
    }
    return ranks;
}

TEST(OnlineBoardLines, TheTopThenAGapAndThePlayersNeighbourhoodWhereThePlayerIsFurtherDown) {
    struct Case {
        const char* what;
        std::int64_t players;
        std::int64_t myRank;
        std::vector<std::int64_t> ranks; // -1: the gap
    };
    const Case cases[] = {
        {"17th of 30", 30, 17, {1, 2, 3, 4, 5, 6, -1, 15, 16, 17, 18, 19}},
        {"in the top", 30, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"not on the board", 30, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"just below the server's top", 30, 11, {1, 2, 3, 4, 5, 6, -1, 9, 10, 11, 12, 13}},
        {"last of the board", 30, 30, {1, 2, 3, 4, 5, 6, 7, 8, -1, 28, 29, 30}},
        {"an empty board", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<OnlineBoardLine> lines =
            OnlineBoardLines(FakeOnlineGames::Board(c.players, c.myRank), 12);
        EXPECT_EQ(ranksOf(lines), c.ranks);
        EXPECT_LE(lines.size(), 12u);
        for (const OnlineBoardLine& line : lines) {
            EXPECT_EQ(line.row.isMe, !line.gap && line.row.rank == c.myRank);
        }
    }
}

TEST(OnlineBoardLines, NoGapWhereTheNeighboursFollowTheTopAndNoneWithoutNeighbours) {
    OnlineBoardPage page = FakeOnlineGames::Board(30, 9);
    page.top.resize(6);
    EXPECT_EQ(ranksOf(OnlineBoardLines(page, 12)),
              (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    page = FakeOnlineGames::Board(30, 17);
    page.around.clear();
    EXPECT_EQ(ranksOf(OnlineBoardLines(page, 12)),
              (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, 17}));
}

TEST(TransferCode, TwoGroupsOfFourFromTheAlphabetWithoutLookAlikes) {
    EXPECT_EQ(FormatTransferCode("ABCD2345"), "ABCD-2345");
    EXPECT_EQ(FormatTransferCode("ABCDE"), "ABCD-E");
    EXPECT_EQ(FormatTransferCode("ABC"), "ABC");
    EXPECT_EQ(TransferCodeAlphabet.size(), 31u);
    for (const char c : std::string_view("ABCDEFGHJKMNPQRSTUVWXYZ23456789")) {
        EXPECT_TRUE(IsTransferCodeCharacter(c)) << c;
    }
    for (const char c : std::string_view("0O1IL-a ")) {
        EXPECT_FALSE(IsTransferCodeCharacter(c)) << c;
    }
    EXPECT_FALSE(IsTransferCodeCharacter('\0'));
}

class OnlineScreens : public ::testing::Test {
protected:
    void openMenu() {
        stage.Start(MenuSceneName);
        stage.Step();
        ASSERT_NE(menu(), nullptr);
    }
    UILeaderboardController* openRanking() {
        openMenu();
        menu()->TapRankingButton();
        stage.Step();
        return stage.Find<UILeaderboardController>();
    }
    UISettingController* openSettings() {
        openMenu();
        menu()->TapSettingsButton();
        stage.Step(30);
        return stage.Find<UISettingController>();
    }
    UIMenuController* menu() const { return stage.Find<UIMenuController>(); }
    static void click(engine::SceneObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->GetComponent<engine::Button>()->interactable) << object->Name();
        object->GetComponent<engine::Button>()->Click();
    }
    static engine::SceneObject* row(UILeaderboardController& board, const std::string& name) {
        return board.Object().FindChild("Frame/List/" + name);
    }
    static std::string text(engine::SceneObject* object, const char* label) {
        return object != nullptr ? LabelText(object->FindChild(label)) : "(none)";
    }
    static bool active(UILeaderboardController& board, const char* path) {
        const engine::SceneObject* object = board.Object().FindChild(path);
        return object != nullptr && object->ActiveSelf();
    }

    FakeOnlineGames online;
    MenuStage stage;
};

TEST_F(OnlineScreens, EachTabAsksForItsBoard) {
    UILeaderboardController* board = openRanking();
    ASSERT_NE(board, nullptr);
    const auto tab = [&](const char* name) { click(board->Object().FindChild(name)); };
    tab("Frame/Tabs/PeriodTabs/TabWeek");
    tab("Frame/Tabs/PeriodTabs/TabAll");
    tab("Frame/Tabs/ValueTabs/TabLevel");
    tab("Frame/Tabs/TabTime");
    tab("Frame/Tabs/PeriodTabs/TabToday");
    tab("Frame/Tabs/ValueTabs/TabScore");
    tab("Frame/Tabs/TabHard");
    using P = OnlineBoardPeriod;
    EXPECT_EQ(online.fetches, (std::vector<FakeOnlineGames::Fetch>{
                                  {0, false, P::Today}, // as the screen opens
                                  {0, false, P::Week},
                                  {0, false, P::AllTime},
                                  {0, true, P::AllTime},
                                  {2, true, P::AllTime},
                                  {2, true, P::Today},
                                  {2, false, P::Today},
                                  {1, false, P::Today},
                              }));
}

// The daily board is the day's way of playing's: the tab takes the day's way with it.
TEST_F(OnlineScreens, TheDailyTabAsksForTheDaysBoardOfTheDaysWayOfPlaying) {
    platform::SystemTime::SetClock([] { return std::int64_t{20455} * 86400 + 3600; }); // hard
    UILeaderboardController* board = openRanking();
    ASSERT_NE(board, nullptr);
    click(board->Object().FindChild("Frame/Tabs/PeriodTabs/TabDaily"));
    click(board->Object().FindChild("Frame/Tabs/ValueTabs/TabLevel"));
    platform::SystemTime::SetClock({});
    EXPECT_EQ(text(board->Object().FindChild("Frame/Tabs/PeriodTabs"), "TabDaily/Label"), "Daily");
    using P = OnlineBoardPeriod;
    EXPECT_EQ(online.fetches, (std::vector<FakeOnlineGames::Fetch>{
                                  {0, false, P::Today},
                                  {1, false, P::Daily},
                                  {1, true, P::Daily},
                              }));
}

TEST_F(OnlineScreens, TheBoardShowsTheTopAndThePlayerAmongTheirNeighbours) {
    UILeaderboardController* board = openRanking();
    ASSERT_NE(board, nullptr);
    stage.Step();
    EXPECT_EQ(board->State(), UILeaderboardController::OnlineState::Shown);
    EXPECT_TRUE(active(*board, "Frame/Tabs/ValueTabs"));
    EXPECT_FALSE(active(*board, "Frame/Headers"));
    const OnlineBoardPage page = FakeOnlineGames::Board(30, 17);
    EXPECT_EQ(text(row(*board, "Online1"), "Name"), page.top[0].name);
    EXPECT_EQ(text(row(*board, "Online1"), "Value"), "2,479,689");
    EXPECT_EQ(text(row(*board, "Online17"), "Rank"), "17");
    EXPECT_EQ(text(row(*board, "Online17"), "Name"), "Kiko");
    for (const char* shown : {"Online6", "Gap", "Online15", "Online16", "Online18", "Online19"}) {
        EXPECT_NE(row(*board, shown), nullptr) << shown;
    }
    for (const char* hidden : {"Online7", "Online14", "Online20", "Loading", "Offline"}) {
        EXPECT_EQ(row(*board, hidden), nullptr) << hidden;
    }
    // The player's row stands out from its neighbours, which look alike.
    EXPECT_NE(ImageColor(row(*board, "Online17")), ImageColor(row(*board, "Online16")));
    EXPECT_EQ(ImageColor(row(*board, "Online16")), ImageColor(row(*board, "Online18")));
}

TEST_F(OnlineScreens, ALineSaysLoadingUntilTheBoardComesAndALateBoardIsDropped) {
    online.holdAnswers = true;
    UILeaderboardController* board = openRanking();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->State(), UILeaderboardController::OnlineState::Loading);
    EXPECT_EQ(text(row(*board, "Loading"), "Text"), "Loading...");
    EXPECT_EQ(row(*board, "Online1"), nullptr);

    // Two asked at once: only the later is shown (the server's answers may cross).
    board->TapPeriod(OnlineBoardPeriod::Week);
    online.page.reset();
    online.Release(); // the first finds the server gone: dropped all the same
    EXPECT_EQ(board->State(), UILeaderboardController::OnlineState::Offline);

    // An answer after the screen has gone touches nothing.
    online.page = FakeOnlineGames::Board(30, 17);
    online.online = true;
    board->TapPeriod(OnlineBoardPeriod::Today);
    board->TapCloseButton();
    ASSERT_GT(stage.StepUntil([&] { return stage.Find<UIGamesScreen>() == nullptr; }, 100), 0);
    online.Release();
    stage.Step();
}

TEST_F(OnlineScreens, OutOfReachTheLocalBoardsShowWithALineSayingSo) {
    for (const bool noPage : {true, false}) {
        SCOPED_TRACE(noPage ? "no board" : "a board, but the server is said to be offline");
        MenuStage fresh;
        RankingDataController& record = RankingDataController::Instance();
        record.AddReport(LeaderboardScoreId(PlayTypeMode::MovesEasy), 56'000, 1'700'000'000);
        ASSERT_TRUE(record.SaveData());
        online.fetches.clear();
        online.online = true;
        online.page = FakeOnlineGames::Board(30, 17);
        if (noPage) {
            online.page.reset();
        } else {
            online.holdAnswers = true;
        }
        fresh.Start(MenuSceneName);
        fresh.Step();
        fresh.Find<UIMenuController>()->TapRankingButton();
        fresh.Step();
        online.online = noPage;
        online.Release();
        online.holdAnswers = false;
        fresh.Step();
        auto* board = fresh.Find<UILeaderboardController>();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->State(), UILeaderboardController::OnlineState::Offline);
        EXPECT_EQ(text(row(*board, "Offline"), "Text"), "Offline: showing this device's scores");
        EXPECT_EQ(text(row(*board, "Score1"), "Value"), "56,000");
        EXPECT_EQ(row(*board, "Online1"), nullptr);
        EXPECT_TRUE(active(*board, "Frame/Headers"));
        EXPECT_FALSE(active(*board, "Frame/Tabs/ValueTabs"));
        // A tab asks again.
        online.online = true;
        online.page = FakeOnlineGames::Board(30, 17);
        board->TapPeriod(OnlineBoardPeriod::Week);
        EXPECT_EQ(board->State(), UILeaderboardController::OnlineState::Shown);
        EXPECT_TRUE(active(*board, "Frame/Tabs/ValueTabs"));
    }
}

TEST_F(OnlineScreens, TheAccountRowNamesTheAccountAndOpensItsPanel) {
    UISettingController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    engine::SceneObject* name =
        settings->Object().FindChild("Frame/AccountRow/AccountButton/AccountName");
    EXPECT_EQ(LabelText(name), "Not signed in");
    online.name = "Kiko";
    stage.Step();
    EXPECT_EQ(LabelText(name), "Kiko");

    click(settings->Object().FindChild("Frame/AccountRow/AccountButton"));
    UIAccountPanel* panel = settings->AccountPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(LabelText(panel->Object().FindChild("Card/Content/Name")), "Kiko");

    // The back key leaves the panel, not the settings.
    stage.Step();
    stage.PressBackKey();
    stage.Step(2);
    EXPECT_EQ(settings->AccountPanel(), nullptr);
    EXPECT_FALSE(settings->IsTapped(UISettingController::ButtonType::Close));
}

TEST_F(OnlineScreens, ATransferCodeShowsLargeWithHowLongItLastsAndWhereToEnterIt) {
    online.codeOutcome = {true, "KQ7M-2XPA"};
    UISettingController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    settings->TapAccountButton();
    UIAccountPanel* panel = settings->AccountPanel();
    ASSERT_NE(panel, nullptr);
    click(panel->Object().FindChild("Card/Content/TransferCode"));
    stage.Step();
    EXPECT_EQ(online.codesMade, 1);
    EXPECT_EQ(panel->CurrentView(), UIAccountPanel::View::Code);
    engine::SceneObject* content = panel->Object().FindChild("Card/Content");
    EXPECT_EQ(LabelText(content->FindChild("Code")), "KQ7M-2XPA");
    EXPECT_EQ(LabelText(content->FindChild("Valid")), "Valid for 10 minutes");
    EXPECT_EQ(LabelText(content->FindChild("HowTo")),
              "On the other device: Settings > Account > Enter code");

    // A refusal is said as the service words it.
    panel->TapClose();
    online.codeOutcome = {false, "No connection"};
    panel->TapTransferCode();
    stage.Step();
    EXPECT_EQ(LabelText(panel->Object().FindChild("Card/Content/Message")), "No connection");
    EXPECT_EQ(panel->Object().FindChild("Card/Content/Code"), nullptr);
}

TEST_F(OnlineScreens, TheKeypadBuildsTheCodeAndSendsItInItsTwoGroups) {
    UISettingController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    settings->TapAccountButton();
    UIAccountPanel* panel = settings->AccountPanel();
    ASSERT_NE(panel, nullptr);
    panel->TapEnterCode();
    stage.Step();
    engine::SceneObject* content = panel->Object().FindChild("Card/Content");
    ASSERT_NE(content, nullptr);
    const auto key = [&](const std::string& name) { click(content->FindChild(name)); };
    for (const char c : std::string_view("ABCDX")) {
        key(std::string("Key") + c);
    }
    key("Delete");
    EXPECT_EQ(panel->Typed(), "ABCD");
    EXPECT_FALSE(content->FindChild("Ok")->GetComponent<engine::Button>()->interactable);
    for (const char c : std::string_view("2345")) {
        key(std::string("Key") + c);
    }
    key("Key6"); // a ninth goes nowhere
    EXPECT_EQ(panel->Typed(), "ABCD2345");
    EXPECT_EQ(LabelText(content->FindChild("Slot4/Char")), "2");
    online.holdAnswers = true;
    key("Ok");
    EXPECT_TRUE(panel->Waiting());
    EXPECT_EQ(online.enteredCodes, std::vector<std::string>{"ABCD-2345"});
    online.Release();
    EXPECT_EQ(LabelText(content->FindChild("Message")), "This device now plays as Mika");
    stage.Step();
    EXPECT_EQ(LabelText(settings->Object().FindChild("Frame/AccountRow/AccountButton/AccountName")),
              "Mika");

    // A code the server does not know: its words, and the keypad takes another.
    online.holdAnswers = false;
    online.enterOutcome = {false, "That code is unknown or has expired"};
    for (const char c : std::string_view("ZZZZ9999")) {
        panel->TapKey(c);
    }
    panel->TapOk();
    EXPECT_EQ(online.enteredCodes.back(), "ZZZZ-9999");
    EXPECT_EQ(LabelText(content->FindChild("Message")), "That code is unknown or has expired");
    EXPECT_FALSE(panel->Waiting());
}

// Without a server the two screens are as they always were.
TEST(OfflineScreens, WithoutAnOnlineSideNeitherScreenChanges) {
    ASSERT_EQ(OnlineGames(), nullptr);
    MenuStage stage;
    stage.Start(MenuSceneName);
    stage.Step();
    auto* menu = stage.Find<UIMenuController>();
    ASSERT_NE(menu, nullptr);
    menu->TapRankingButton();
    stage.Step();
    auto* board = stage.Find<UILeaderboardController>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->State(), UILeaderboardController::OnlineState::None);
    EXPECT_FALSE(board->Object().FindChild("Frame/Tabs/PeriodTabs")->ActiveSelf());
    EXPECT_FALSE(board->Object().FindChild("Frame/Tabs/ValueTabs")->ActiveSelf());
    EXPECT_EQ(board->Object().FindChild("Frame/Tabs/TabTime")->LocalPosition().y, -35.0f);
    board->TapCloseButton();
    ASSERT_GT(stage.StepUntil([&] { return stage.Find<UIGamesScreen>() == nullptr; }, 100), 0);

    menu->TapSettingsButton();
    stage.Step();
    auto* settings = stage.Find<UISettingController>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Object().FindChild("Frame/AccountRow"), nullptr);
    settings->TapAccountButton();
    EXPECT_EQ(settings->AccountPanel(), nullptr);
}

} // namespace
} // namespace zt::test
