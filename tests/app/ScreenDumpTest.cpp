// Every screen of the game in every theme and in three languages (English, Japanese and Arabic,
// read from right to left), written as pictures so that two builds can be compared pixel for
// pixel: a change that is meant to leave the game as it was must leave every file byte for byte
// the same (tools/compare-screens.sh says which differ).
//
// Skipped unless ZT_SCREEN_DUMP_DIR names a folder; it then receives <screen>-<theme>-<lang>.png.
// Everything the pictures show is fixed: the seed of the draws, the clock the records read, the
// frame time and the records the screens start from, so two runs write the same bytes.

#include "ScreenLook.h"
#include "autotrace/UITutorialMessageController.h"
#include "board/MatrixData.h"
#include "engine/render/Button.h"
#include "persistence/RankingDataController.h"
#include "persistence/SaveFileKey.h"
#include "platform/SystemTime.h"
#include "play/PauseButton.h"
#include "play/PlayerData.h"
#include "play/UIPlayConfirm.h"
#include "presentation/PositionInfo.h"
#include "presentation/ThemeTemplates.h"
#include "screens/UIAccountPanel.h"
#include "screens/UIAchievementsController.h"
#include "screens/UIGameOverController.h"
#include "screens/UILeaderboardController.h"
#include "screens/UILevelUpController.h"
#include "screens/UIMenuController.h"
#include "screens/UIPauseController.h"
#include "screens/UIRewardVideo.h"
#include "screens/UISettingController.h"
#include "screens/UISharePanel.h"
#include "services/AchievementInfo.h"
#include "services/DailyChallenge.h"
#include "services/ShareController.h"
#include "support/FakeOnlineGames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <tuple>

namespace zt::test {
namespace {

// The phone the pictures are taken on; ZT_SCREEN_DUMP_SIZE=WxH takes them on another shape.
engine::ScreenSize dumpScreen() {
    engine::ScreenSize size{640, 1136};
    if (const char* text = std::getenv("ZT_SCREEN_DUMP_SIZE")) {
        int width = 0;
        int height = 0;
        if (std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            size = {width, height};
        }
    }
    return size;
}
const engine::ScreenSize Phone = dumpScreen();
// The clock every record and every shown date reads: 2026-01-01 00:00:00 UTC.
constexpr std::int64_t DumpClock = 1'767'225'600;

struct Language {
    std::int32_t id;
    const char* code;
};
constexpr Language Languages[] = {{0, "en"}, {1, "ja"}, {11, "ar"}};
const char* const ThemeNames[] = {"candy", "space", "black"};

using Look = std::tuple<std::int32_t, std::size_t>; // a theme and an index into Languages

class ScreenDump : public ::testing::TestWithParam<Look> {
protected:
    void SetUp() override {
        const char* dir = std::getenv("ZT_SCREEN_DUMP_DIR");
        if (dir == nullptr || *dir == '\0') {
            GTEST_SKIP() << "set ZT_SCREEN_DUMP_DIR to a folder to write the screens into";
        }
        folder = dir;
        std::filesystem::create_directories(folder);
        platform::SystemTime::SetClock([] { return DumpClock; });
        AdController::SetVideosReady(true);
        stage = std::make_unique<ScreenStage>(theme(), language().id, Phone);
    }
    void TearDown() override {
        stage.reset();
        platform::SystemTime::SetClock({});
    }

    std::int32_t theme() const { return std::get<0>(GetParam()); }
    const Language& language() const { return Languages[std::get<1>(GetParam())]; }
    engine::World& world() { return stage->world; }

    // The frame as it stands, into <screen>-<theme>-<lang>.png.
    void shoot(const std::string& screen) {
        engine::sdl::SdlRenderer& out = stage->drawer->Output();
        out.BeginFrame();
        engine::DrawWorld(world(), out);
        const engine::PixelImage image = out.ReadPixels({0, 0, Phone.width, Phone.height});
        out.EndFrame();
        const std::string name =
            screen + "-" + ThemeNames[theme()] + "-" + language().code + ".png";
        EXPECT_TRUE(engine::sdl::SaveImage(image, (folder / name).string())) << name;
    }

    // The picture the share sheet was handed, into <picture>-<theme>-<lang>.jpg.
    void keepPicture(const std::string& picture) {
        const std::string name =
            picture + "-" + ThemeNames[theme()] + "-" + language().code + ".jpg";
        std::error_code error;
        std::filesystem::copy_file(ShareController::ImagePath(), folder / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << name << ": " << error.message();
    }

    void tutorialsDone(bool easyMovesOnly = false) {
        ConfigDataController& config = ConfigDataController::Instance();
        const std::int32_t end = ToInt(TutorialStatus::End);
        config.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, end, end);
        if (!easyMovesOnly) {
            config.SetTutorialStatus(PlayType::Hard, PlayMode::MovesMode, end, end);
            config.SetTutorialStatus(PlayType::Easy, PlayMode::TimeMode, end, end);
        }
        config.SetCoin(5000);
        EXPECT_TRUE(config.SaveData());
    }
    void openMenu() {
        stage->Frames(1);
        ASSERT_TRUE(world().LoadScene("Menu"));
        ASSERT_TRUE(stage->FramesUntil([&] { return menu() != nullptr; }));
        stage->Seconds(2.0f); // the background's entrance
    }
    void openGame(PlayType type, PlayMode mode) {
        SceneParameter& parameter = SceneParameter::Instance();
        parameter.PlayType(ToInt(type));
        parameter.PlayMode(ToInt(mode));
        parameter.AutoPlay(ToInt(AutoPlay::Manual));
        stage->Frames(1);
        ASSERT_TRUE(world().LoadScene("Game"));
        stage->Seconds(mode == PlayMode::TimeMode ? 4.5f : 1.5f);
        ASSERT_NE(player(), nullptr);
    }
    void backKey() {
        stage->backend->Script().BackKey(world().UpcomingFrame());
        stage->Frames(1);
    }

    // Traces a path as a finger would and keeps the finger down.
    bool trace(const std::vector<PathElement>& path) {
        if (path.size() < 3 ||
            !player()->BeginTouchScreen(path[0].Row, path[0].Col, path[0].ElementType)) {
            return false;
        }
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (!player()->MoveTouchScreen(path[i].Row, path[i].Col, path[i].ElementType)) {
                return false;
            }
        }
        return true;
    }
    bool traceBestPath() {
        MatrixData& matrix = player()->Matrix();
        return matrix.SearchBestPath(matrix, PlayerData::SearchDepth) && !matrix.BestPath.empty() &&
               trace(matrix.BestPath.front().PathList);
    }
    // The best path dragged by a finger through the input, one cell a frame, the finger kept
    // down on the last cell: the trace line shows as a player sees it. The frames it took, 0
    // when the path was not traced.
    int dragBestPath() {
        MatrixData& matrix = player()->Matrix();
        if (!matrix.SearchBestPath(matrix, PlayerData::SearchDepth) || matrix.BestPath.empty()) {
            return 0;
        }
        const std::vector<PathElement> path = matrix.BestPath.front().PathList;
        engine::HeadlessScript& script = stage->backend->Script();
        for (std::size_t i = 0; i < path.size(); ++i) {
            const engine::Vec2 at = screenPointOf(path[i].Row, path[i].Col);
            const std::int64_t frame = world().UpcomingFrame();
            i == 0 ? script.TouchDown(frame, at) : script.TouchMove(frame, at);
            stage->Frames(1);
        }
        fingerAt = screenPointOf(path.back().Row, path.back().Col);
        return player()->GetTracedList().size() == path.size() ? static_cast<int>(path.size()) : 0;
    }
    void liftFinger() {
        stage->backend->Script().TouchUp(world().UpcomingFrame(), fingerAt);
        stage->Frames(1);
    }
    engine::Vec2 screenPointOf(int row, int col) const {
        const Point3 p = PositionInfo::GetPositionRowCol(row, col);
        const engine::Vec3 screen =
            engine::Camera::Main(stage->world)->WorldToScreenPoint({p.x, p.y, 0.0f});
        return {screen.x, screen.y};
    }
    // Waits for the tutorial's next message to stand on screen.
    bool tutorialMessageShown() {
        return stage->FramesUntil(
            [&] {
                const UITutorialMessageController* message = player()->TutorialMessage();
                return message != nullptr && message->IsShown();
            },
            400);
    }
    // The level-up window of the way of playing, as the game opens it after a level.
    void shootLevelUp(PlayMode mode, const char* name) {
        engine::SceneObject* canvas = world().FindWithTag("UICanvas");
        const bool time = mode == PlayMode::TimeMode;
        engine::SceneObject* window = InstantiateThemeTemplate(
            world(), theme(), time ? "/UI/LevelUpTime" : "/UI/LevelUp", canvas, false);
        ASSERT_NE(window, nullptr);
        window->GetComponent<UILevelUpController>()->Initialize(mode, time ? 60 : 1200, 2);
        stage->Frames(15); // settled, its celebration half played
        shoot(std::string(name) + "-celebrating");
        stage->Frames(10);
        shoot(name);
    }
    void endMovesGame() {
        player()->LevelControl().SetMovesCount(1);
        ASSERT_TRUE(traceBestPath()); // the last move
        player()->EndTouchScreen();
        ASSERT_TRUE(stage->FramesUntil([&] { return gameOver() != nullptr; }, 200));
        stage->Seconds(4.0f); // the panel's entrance and the count-up
    }

    UIMenuController* menu() { return world().FindComponent<UIMenuController>(); }
    PlayerData* player() { return world().FindComponent<PlayerData>(); }
    UIPlayConfirm* confirm() { return world().FindComponent<UIPlayConfirm>(); }
    UIGameOverController* gameOver() { return world().FindComponent<UIGameOverController>(); }

    std::filesystem::path folder;
    std::unique_ptr<ScreenStage> stage;
    engine::Vec2 fingerAt;
};

TEST_P(ScreenDump, FirstPlayMenuAndTheFirstStepsOfItsTutorial) {
    openMenu();
    shoot("menu-first-play");
    menu()->TapPlayEasyMovesButton();
    ASSERT_TRUE(stage->FramesUntil([&] { return player() != nullptr; }, 200));
    // The first three steps, each after the example path of the one before is traced.
    const char* const steps[] = {"tutorial-moves-easy-1", "tutorial-moves-easy-2",
                                 "tutorial-moves-easy-3"};
    for (const char* step : steps) {
        if (step != steps[0]) {
            ASSERT_TRUE(trace(player()->Matrix().TutorialPath.PathList)) << step;
            player()->EndTouchScreen();
            stage->Seconds(1.0f);
        }
        ASSERT_TRUE(tutorialMessageShown()) << step;
        stage->Seconds(1.0f); // the message's entrance
        shoot(step);
    }
    // The finger going down takes the example away; the double combo is then traced where the
    // board has one, or the step passes after moves on boards without one.
    const std::vector<PathElement> example = player()->Matrix().TutorialPath.PathList;
    ASSERT_TRUE((!example.empty() && trace(example)) || traceBestPath());
    stage->Frames(2);
    shoot("tutorial-moves-easy-3-tracing");
    for (int move = 0; move < 6 && player()->TutorialState() == 2; ++move) {
        player()->EndTouchScreen();
        stage->Seconds(2.5f);
        if (player()->TutorialState() == 2) {
            const auto& example = player()->Matrix().TutorialPath.PathList;
            ASSERT_TRUE((!example.empty() && trace(example)) || traceBestPath());
        }
    }
    ASSERT_EQ(player()->TutorialState(), 3);
    stage->Seconds(1.5f);
    shoot("tutorial-moves-easy-4");
    confirm()->TapRemoveElementButton();
    stage->Seconds(1.0f);
    shoot("tutorial-moves-easy-5");
    confirm()->TapOk();
    stage->Seconds(1.0f);
    shoot("tutorial-moves-easy-6");
}

TEST_P(ScreenDump, TheOtherTutorialsOpening) {
    tutorialsDone(true);
    for (const auto& [type, mode, name] :
         {std::tuple{PlayType::Hard, PlayMode::MovesMode, "tutorial-moves-hard-1"},
          std::tuple{PlayType::Easy, PlayMode::TimeMode, "tutorial-time-1"}}) {
        openGame(type, mode);
        ASSERT_TRUE(tutorialMessageShown()) << name;
        stage->Seconds(1.0f);
        shoot(name);
        // The next step: the cube step (with its example of how cubes are made while the board
        // has no three cubes of a colour), or making a combo.
        ASSERT_TRUE(traceBestPath()) << name;
        player()->EndTouchScreen();
        stage->Seconds(1.5f);
        ASSERT_TRUE(tutorialMessageShown()) << name;
        stage->Seconds(1.0f);
        shoot(std::string(name, std::strlen(name) - 1) + "2");
    }
}

TEST_P(ScreenDump, MenuAndWhatItOpens) {
    tutorialsDone();
    RankingDataController& record = RankingDataController::Instance();
    for (const std::int64_t score : {67958, 109189, 2'450'000}) {
        record.AddReport(LeaderboardScoreId(PlayTypeMode::MovesEasy), score, DumpClock - 86400);
    }
    record.AddReport(LeaderboardLevelId(PlayTypeMode::MovesEasy), 14, DumpClock - 86400);
    for (const std::int32_t index :
         {0, 1, 2, 6, 9, 10, 11, 12}) { // the best of level 14 earned 9 to 12
        record.Unlock(AchievementInfo::GetId(index), DumpClock - 86400);
    }
    ASSERT_TRUE(record.SaveData());
    ScoreDataController::Instance().SetData(ToInt(PlayTypeMode::MovesEasy), 2'450'000, 14);
    ASSERT_TRUE(ScoreDataController::Instance().SaveData());
    openMenu();
    shoot("menu");

    menu()->TapSettingsButton();
    stage->Seconds(1.5f);
    ASSERT_NE(world().FindComponent<UISettingController>(), nullptr);
    shoot("settings");
    world().FindComponent<UISettingController>()->TapCloseButton();
    stage->Seconds(1.5f);

    menu()->TapRankingButton();
    stage->Seconds(1.5f);
    ASSERT_NE(world().FindComponent<UILeaderboardController>(), nullptr);
    shoot("ranking");
    world().FindComponent<UILeaderboardController>()->TapCloseButton();
    ASSERT_TRUE(stage->FramesUntil([&] { return !world().FindComponent<UIGamesScreen>(); }));

    menu()->TapAchievementsButton();
    stage->Seconds(1.5f);
    ASSERT_NE(world().FindComponent<UIAchievementsController>(), nullptr);
    shoot("achievements");
    world().FindComponent<UIAchievementsController>()->TapTab(1);
    stage->Frames(2);
    shoot("achievements-levels");
    world().FindComponent<UIAchievementsController>()->TapCloseButton();
    ASSERT_TRUE(stage->FramesUntil([&] { return !world().FindComponent<UIGamesScreen>(); }));

    backKey();
    stage->Seconds(1.0f);
    ASSERT_TRUE(menu()->IsShownQuitMessage);
    shoot("quit-dialog");
    backKey(); // answers No
    ASSERT_TRUE(stage->FramesUntil([&] { return !menu()->IsShownQuitMessage; }));

    menu()->TapPlayEasyMovesButton();
    stage->Seconds(0.3f);
    shoot("loading");
}

// The screens with a games server: every player's board (thirty of them, the player 17th),
// the local board when the server is out of reach, and the account in the settings.
TEST_P(ScreenDump, OnlineRankingAndAccount) {
    tutorialsDone();
    RankingDataController& record = RankingDataController::Instance();
    for (const std::int64_t score : {67958, 109189, 2'450'000}) {
        record.AddReport(LeaderboardScoreId(PlayTypeMode::MovesEasy), score, DumpClock - 86400);
    }
    record.AddReport(LeaderboardLevelId(PlayTypeMode::MovesEasy), 14, DumpClock - 86400);
    ASSERT_TRUE(record.SaveData());
    ScoreDataController::Instance().SetData(ToInt(PlayTypeMode::MovesEasy), 2'450'000, 14);
    ASSERT_TRUE(ScoreDataController::Instance().SaveData());
    FakeOnlineGames online;
    openMenu();

    menu()->TapRankingButton();
    stage->Seconds(1.5f);
    auto* board = world().FindComponent<UILeaderboardController>();
    ASSERT_NE(board, nullptr);
    shoot("ranking-online");
    online.page = FakeOnlineGames::Board(30, 4, true);
    board->TapValue(true);
    board->TapPeriod(OnlineBoardPeriod::AllTime);
    stage->Frames(2);
    shoot("ranking-online-level-in-top");
    board->TapPeriod(OnlineBoardPeriod::Daily);
    stage->Frames(2);
    shoot("ranking-online-daily");
    online.holdAnswers = true;
    board->TapPeriod(OnlineBoardPeriod::Week);
    stage->Frames(2);
    shoot("ranking-online-loading");
    online.page.reset();
    online.Release();
    stage->Frames(2);
    shoot("ranking-offline");
    board->TapCloseButton();
    ASSERT_TRUE(stage->FramesUntil([&] { return !world().FindComponent<UIGamesScreen>(); }));
    online.holdAnswers = false;
    online.online = true;

    menu()->TapSettingsButton();
    stage->Seconds(1.5f);
    auto* settings = world().FindComponent<UISettingController>();
    ASSERT_NE(settings, nullptr);
    shoot("settings-online-not-signed-in");
    online.name = "Kiko";
    settings->TapAccountButton();
    stage->Seconds(0.5f);
    UIAccountPanel* account = settings->AccountPanel();
    ASSERT_NE(account, nullptr);
    shoot("account");
    account->TapTransferCode();
    stage->Frames(2);
    shoot("account-transfer-code");
    account->TapClose();
    account->TapEnterCode();
    for (const char key : std::string_view("KQ7M2")) {
        account->TapKey(key);
    }
    stage->Frames(2);
    shoot("account-keypad");
    for (const char key : std::string_view("XPA")) {
        account->TapKey(key);
    }
    account->TapOk();
    stage->Frames(2);
    shoot("account-code-entered");
    account->TapClose();
    account->TapClose();
    stage->Frames(2);
    shoot("settings-online");
}

TEST_P(ScreenDump, MovesEasyGameItsItemsPauseAndLevelUp) {
    tutorialsDone();
    openGame(PlayType::Easy, PlayMode::MovesMode);
    shoot("moves-easy");
    const int dragged = dragBestPath();
    ASSERT_GT(dragged, 0);
    stage->Frames(2);
    shoot("moves-easy-tracing");
    liftFinger();
    // 1.5 s after the trace, less the frames of the drag and the lift: the next screens stand as
    // many frames after the game opened as they always have, so that only the trace differs.
    stage->Frames(38 - dragged - 1);

    for (const auto& [tap, name] : {std::pair{&UIPlayConfirm::TapAddMovesButton, "item-add-moves"},
                                    std::pair{&UIPlayConfirm::TapHintButton, "item-hint"}}) {
        (confirm()->*tap)();
        stage->Seconds(0.5f);
        ASSERT_TRUE(confirm()->IsWindowUp()) << name;
        shoot(name);
        confirm()->TapCancel();
        stage->Seconds(0.5f);
    }

    world().FindComponent<PauseButton>()->TapPauseButton();
    stage->Seconds(1.5f);
    ASSERT_NE(world().FindComponent<UIPauseController>(), nullptr);
    shoot("pause");
    world().FindComponent<UIPauseController>()->TapResumeButton();
    stage->Seconds(1.5f);

    shootLevelUp(PlayMode::MovesMode, "level-up");
    stage->Seconds(3.0f);

    confirm()->TapRemoveElementButton();
    stage->Seconds(0.5f);
    ASSERT_TRUE(confirm()->IsWindowUp());
    shoot("item-remove-element");
    confirm()->TapOk();
    stage->Seconds(1.0f);
    shoot("item-remove-element-pick");
}

TEST_P(ScreenDump, MovesGameOverAndWhatItOffers) {
    tutorialsDone();
    openGame(PlayType::Easy, PlayMode::MovesMode);
    endMovesGame();
    shoot("game-over");

    gameOver()->TapBestShotButton();
    stage->Seconds(1.5f);
    ASSERT_TRUE(gameOver()->IsBestShotShown());
    shoot("best-shot");
    gameOver()->ShareBestShot();
    ASSERT_TRUE(stage->FramesUntil([&] { return world().FindComponent<UISharePanel>(); }, 100));
    stage->Seconds(0.5f);
    shoot("best-shot-sheet");
    keepPicture("best-shot-picture");
    world().FindComponent<UISharePanel>()->Close();
    gameOver()->CloseUIBestShot();
    stage->Seconds(1.5f);

    gameOver()->TapShareButton();
    stage->Seconds(0.5f);
    shoot("share-card");
    ASSERT_TRUE(stage->FramesUntil([&] { return world().FindComponent<UISharePanel>(); }, 100));
    stage->Seconds(0.5f);
    shoot("share-sheet");
    keepPicture("share-picture");
    world().FindComponent<UISharePanel>()->Close();
    stage->Seconds(1.5f);

    gameOver()->TapShowRewardVideo();
    stage->Seconds(1.0f);
    ASSERT_NE(UIRewardVideo::Current(world()), nullptr);
    shoot("rewarded-video");
    stage->Seconds(5.0f);
    shoot("rewarded-video-closable");
}

// The coins label through each count-up: the level bonus, daily coins that fell due while the
// game was over (with their notice), and a video watched out.
TEST_P(ScreenDump, GameOverCoinsCountingUp) {
    tutorialsDone();
    openGame(PlayType::Easy, PlayMode::MovesMode);
    player()->LevelControl().SetMovesCount(1);
    ASSERT_TRUE(traceBestPath());
    player()->NotificationIsGameOver(true);
    player()->EndTouchScreen();
    ASSERT_TRUE(stage->FramesUntil([&] { return gameOver() != nullptr; }, 200));
    stage->Seconds(1.0f);
    shoot("game-over-daily-coins");
    stage->Seconds(0.2f);
    shoot("game-over-counting");
    stage->Seconds(3.0f);
    shoot("game-over-daily-coins-counted");
    gameOver()->GetReward(AdStatus::Completed, "watched");
    stage->Seconds(0.2f);
    shoot("game-over-video-counting");
    stage->Seconds(1.0f);
    shoot("game-over-video-counted");
}

// The daily challenge: the menu's entry with its countdown, the day's game over as the ranked
// try, and its retry's as practice.
TEST_P(ScreenDump, DailyMenuAndItsGameOvers) {
    tutorialsDone();
    const std::int64_t morning = DumpClock + 5 * 3600 + 12 * 60 + 27; // 18:47:33 left
    platform::SystemTime::SetClock([morning] { return morning; });
    DailyRecord daily;
    daily.days.push_back(DailyDay{DailyDayOf(DumpClock), {20261222, 7, 9}});
    ASSERT_TRUE(SaveDailyRecord(daily, platform::DataFolder(), std::string(SaveFileKey())));
    openMenu();
    shoot("menu-daily");

    menu()->TapDailyButton();
    ASSERT_TRUE(stage->FramesUntil([&] { return player() != nullptr; }, 400));
    stage->Seconds(1.5f);
    endMovesGame();
    shoot("daily-game-over");

    gameOver()->TapRetryButton();
    ASSERT_TRUE(
        stage->FramesUntil([&] { return gameOver() == nullptr && player() != nullptr; }, 400));
    stage->Seconds(1.5f);
    endMovesGame();
    shoot("daily-game-over-practice");
}

TEST_P(ScreenDump, MovesHardGameAndItsGameOver) {
    tutorialsDone();
    openGame(PlayType::Hard, PlayMode::MovesMode);
    shoot("moves-hard");
    endMovesGame();
    shoot("moves-hard-game-over");
}

TEST_P(ScreenDump, TimeGameItsLevelUpAndItsGameOver) {
    tutorialsDone();
    openGame(PlayType::Easy, PlayMode::TimeMode);
    shoot("time");
    stage->Seconds(20.0f);
    shoot("time-20-seconds-in");
    shootLevelUp(PlayMode::TimeMode, "level-up-time");
    ASSERT_TRUE(stage->FramesUntil([&] { return gameOver() != nullptr; }, 2000));
    stage->Seconds(4.0f);
    shoot("time-game-over");
}

INSTANTIATE_TEST_SUITE_P(Looks, ScreenDump,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Range<std::size_t>(0, std::size(Languages))),
                         [](const auto& info) {
                             return std::string(ThemeNames[std::get<0>(info.param)]) + "_" +
                                    Languages[std::get<1>(info.param)].code;
                         });

} // namespace
} // namespace zt::test
