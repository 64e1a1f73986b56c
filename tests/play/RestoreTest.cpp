// A game scene that finds a saved game enters play the way the saved status says.

#include "GameStage.h"
#include "persistence/SaveFileKey.h"
#include "play/GameOverLedger.h"
#include "play/TimeBarController.h"
#include "presentation/CountDownController.h"
#include "presentation/UIMovesController.h"

#include <filesystem>

namespace zt::test {
namespace {

const std::vector<std::string> SavedBoard = {
    "g1 y1 g1 y1 g1 y1",  //
    "b1 r1 b1 r1 b1 r1",  //
    "g1 y1 g1 y1 g1 y1",  //
    "b1 r1 b1 r1 b1 r1",  //
    "g1 y1 g1 y1 g1 y1",  //
    "r2 r2 R60 b1 g1 b1", //
};

struct Saved {
    PlayType type = PlayType::Easy;
    PlayMode mode = PlayMode::MovesMode;
    GameStatus status = GameStatus::Playing;
    std::int32_t reason = -1;
    std::int32_t level = 2;
    std::int32_t score = 500;
    std::int32_t moves = 7;
    std::int32_t restOfTime = 0;
    std::array<std::int32_t, 4> sliders{10, 0, 5, 0};
    std::array<std::int32_t, GameData::kAchieveEntries> achieve = noAchievements();

    static std::array<std::int32_t, GameData::kAchieveEntries> noAchievements() {
        std::array<std::int32_t, GameData::kAchieveEntries> none;
        none.fill(-1);
        return none;
    }
};

void saveGame(const Saved& s) {
    MatrixData matrix(s.type, s.mode);
    for (int r = 1; r <= RowMax; ++r) {
        std::istringstream line(SavedBoard[static_cast<std::size_t>(r - 1)]);
        for (int c = 1; c <= ColMax; ++c) {
            std::string token;
            line >> token;
            matrix.SetElementData(r, c, ParseCell(token, r, c), matrix.Element);
        }
    }
    std::array<std::int32_t, GameData::kUsedItemsEntries> used{};
    ASSERT_TRUE(GameDataController::Instance().SaveData(
        matrix, SceneId::Game, s.type, s.mode, s.status, s.reason, s.level, s.score,
        AutoPlay::Manual, -1, -1, 100, s.moves, s.restOfTime, s.sliders, used, 0, 60, 4, s.achieve,
        0, 0));
}

TEST(Restore, AMovesGameGoesOnWhereItStoodInItsOwnWayOfPlaying) {
    GameStage stage(PlayType::Easy, PlayMode::TimeMode); // what the menu chose
    saveGame({.type = PlayType::Hard});
    const std::string file = GameDataController::Instance().FilePath;
    stage.Open();
    PlayerData& player = *stage.Player();
    EXPECT_EQ(player.GetPlayTypeMode(), PlayTypeMode::MovesHard);
    EXPECT_EQ(player.GetGameStatus(), GameStatus::Playing);
    EXPECT_FALSE(stage.Controller()->IsPauseScreenOpen());
    EXPECT_EQ(player.CurrentScore(), 500);
    EXPECT_EQ(player.LevelControl().CurrentLevelCount(), 2);
    EXPECT_EQ(player.LevelControl().MovesCount(), 7);
    EXPECT_EQ(stage.FindTagged<UIMovesController>("UIMoves")->MovesLeft(), 7);
    EXPECT_EQ(player.LevelControl().PullSliderValueEachLevel(ColorInfo::ColorType::Red), 10);
    EXPECT_EQ(player.LevelControl().PullSliderValueEachLevel(ColorInfo::ColorType::Blue), 0);
    EXPECT_EQ(stage.Cell(6, 3).ElementType, ToInt(ElementType::CubeRed));
    EXPECT_EQ(stage.Cell(6, 3).Points, 60);
    EXPECT_NE(stage.Cell(6, 3).InstanceId, 0);
    EXPECT_EQ(stage.Cell(1, 2).ElementType, ToInt(ElementType::DotYellow));
    // Kept until the game is saved again or left: a save that fails later keeps this copy.
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(Restore, AchievementsEarnedBeforeTheStopAreStillToBeReported) {
    GameStage stage(PlayType::Easy, PlayMode::MovesMode);
    ConfigDataController& config = ConfigDataController::Instance();
    config.Data.Achieve[1] = 1; // reported in an earlier game, and not earned in the saved one
    config.Data.Achieve[3] = 1; // reported, then earned again in the saved game
    ASSERT_TRUE(config.SaveData());
    Saved saved;
    saved.achieve[0] = 0;
    saved.achieve[2] = 1; // reported before the save: nothing to bring back
    saved.achieve[3] = 0;
    saved.achieve[59] = 0;
    saveGame(saved);
    stage.Open();
    const auto& achieve = config.Data.Achieve;
    EXPECT_EQ(std::vector<std::int32_t>(achieve.begin(), achieve.begin() + 5),
              (std::vector<std::int32_t>{0, 1, -1, 0, -1}));
    EXPECT_EQ(achieve[59], 0);
}

TEST(Restore, ATimeGameComesBackPausedWithoutItsCountDown) {
    GameStage stage(PlayType::Easy, PlayMode::TimeMode);
    saveGame({.mode = PlayMode::TimeMode,
              .score = 100,
              .moves = 0,
              .restOfTime = 30,
              .sliders = {700, 0, 0, 0}});
    stage.Open();
    stage.Step(2);
    PlayerData& player = *stage.Player();
    EXPECT_EQ(player.GetGameStatus(), GameStatus::Pause);
    EXPECT_TRUE(stage.Controller()->IsPauseScreenOpen());
    EXPECT_EQ(stage.world.FindComponent<CountDownController>(), nullptr);
    ASSERT_NE(player.GetTimeBarController(), nullptr);
    // The bar showed 30 with 29 and a fraction left: 29 whole seconds come back, never more,
    // and saved again they would be stored as 30 once more.
    EXPECT_EQ(player.GetTimeBarController()->ShownNumber(), "29");
    EXPECT_EQ(player.GetTimeBarController()->GetElapsedTime(), 30);
    EXPECT_FALSE(player.GetTimeBarController()->IsStarted());
    EXPECT_EQ(player.LevelControl().GetLevelBarValue(), 700);

    stage.Controller()->OnReceiveGameStatus(GameStatus::Playing);
    EXPECT_TRUE(player.GetTimeBarController()->IsStarted());
}

// A game saved over opens its game-over screen again. One whose game over was stored (its
// number marked in the settings) is shown as it was and pays nothing; one saved over by a build
// that stored nothing until the player left (no number) is paid and counted now, once.
TEST(Restore, AGameSavedOverOpensItsGameOverScreenAgainAndPaysOnlyWhatItDidNot) {
    struct Case {
        const char* name;
        std::int32_t number;  // the saved game's game-over number
        std::int32_t settled; // the last game over the settings stored
        bool shownAgain;
    };
    for (const Case& c :
         {Case{"stored already", 7, 7, true}, Case{"stored by no one", -1, 6, false},
          Case{"killed before its coins", 7, 6, false}}) {
        SCOPED_TRACE(c.name);
        GameStage stage(PlayType::Easy, PlayMode::MovesMode);
        ConfigDataController& config = ConfigDataController::Instance();
        config.Data
            .Reserve[static_cast<std::size_t>(ConfigData::ReserveType::LastSettledGameOver)] =
            c.settled;
        config.SetCoin(3000);
        ASSERT_TRUE(config.SaveData());
        SetGameOverNumber(GameDataController::Instance().Data, c.number);
        saveGame({.status = GameStatus::GameOver, .reason = 1, .score = 1234, .moves = 0});
        stage.Open();
        PlayerData& player = *stage.Player();
        EXPECT_EQ(player.GetGameStatus(), GameStatus::GameOver);
        EXPECT_EQ(player.ReasonOfGameover(), PlayerData::Reason::NoMovesCount);
        EXPECT_TRUE(player.IsGameOverResume());
        stage.Step(FramesFor(0.7f));
        ASSERT_NE(stage.world.FindWithTag("UIGameOver"), nullptr);
        EXPECT_EQ(player.Results().IsResume, c.shownAgain);
        EXPECT_EQ(player.Results().Score, 1234);
        EXPECT_EQ(player.Results().MaxElementNumber, 60);
        ConfigDataController stored(platform::DataFolder(), std::string(SaveFileKey()));
        ASSERT_TRUE(stored.LoadData());
        // Level 2: 40 coins, paid against the saved balance of 100 when never paid.
        EXPECT_EQ(stored.GetCoin(), c.shownAgain ? 3000 : 140);
        EXPECT_EQ(stored.GetCountPlay(ToInt(PlayTypeMode::MovesEasy)), c.shownAgain ? 0 : 1);
        EXPECT_TRUE(IsGameOverSettled(stored, player.Results().GameOverNumber));
        EXPECT_EQ(player.Results().GameOverNumber, 7);
    }
}

// A game saved over has ended, even where its counts would let it go on (a time game's bar
// keeps the second it showed): it never comes back playable.
TEST(Restore, AGameSavedOverNeverComesBackPlayable) {
    struct Case {
        const char* name;
        PlayMode mode;
        std::int32_t moves;
        std::int32_t restOfTime;
    };
    for (const Case& c : {Case{"moves left", PlayMode::MovesMode, 4, 0},
                          Case{"a second on the bar", PlayMode::TimeMode, 0, 1}}) {
        SCOPED_TRACE(c.name);
        GameStage stage(PlayType::Easy, c.mode);
        saveGame({.mode = c.mode,
                  .status = GameStatus::GameOver,
                  .moves = c.moves,
                  .restOfTime = c.restOfTime});
        stage.Open();
        EXPECT_EQ(stage.Player()->GetGameStatus(), GameStatus::GameOver);
        EXPECT_EQ(stage.Controller()->GetGameStatus(), GameStatus::GameOver);
        EXPECT_FALSE(stage.Controller()->IsPauseScreenOpen());
        stage.Step(FramesFor(1.2f));
        EXPECT_NE(stage.world.FindWithTag("UIGameOver"), nullptr);
    }
}

} // namespace
} // namespace zt::test
