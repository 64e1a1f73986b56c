#pragma once

// The real game scene, headless, over a fresh data folder: built from the game's templates,
// stepped frame by frame at 25 frames per second, with app events and traces on demand. A
// rebuild plays the next start of the app: the old world goes, the record controllers and the
// scene parameter start afresh, and the scene is built again from what is on disk.

#include "board/MatrixData.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/RankingDataController.h"
#include "persistence/SaveFileKey.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "play/CoinsComponents.h"
#include "play/GameController.h"
#include "play/GameScene.h"
#include "play/ItemComponents.h"
#include "play/PlayerData.h"
#include "play/UICoinsController.h"
#include "presentation/IReceiveGameStatus.h"
#include "screens/GameSceneRegistration.h"
#include "services/SceneParameter.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace zt::test {

struct WayOfPlaying {
    PlayType type = PlayType::Easy;
    PlayMode mode = PlayMode::MovesMode;
};

inline constexpr WayOfPlaying MovesEasy{PlayType::Easy, PlayMode::MovesMode};
inline constexpr WayOfPlaying MovesHard{PlayType::Hard, PlayMode::MovesMode};
inline constexpr WayOfPlaying TimeGame{PlayType::Easy, PlayMode::TimeMode};

class GameSceneFixture {
public:
    GameSceneFixture() {
        platform::SetDataFolder(folder.Path());
        resetProcess();
    }
    ~GameSceneFixture() {
        if (world) {
            world->Shutdown();
        }
        resetProcess();
    }

    // Every tutorial done, so play starts at once; tutorialEasy sets the easy moves tutorial's
    // step instead.
    void PrepareSettings(std::optional<std::int32_t> tutorialEasy = std::nullopt,
                         std::int32_t coins = 1000) {
        ConfigDataController& config = ConfigDataController::Instance();
        const std::int32_t end = ToInt(TutorialStatus::End);
        config.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, tutorialEasy.value_or(end),
                                 tutorialEasy ? *tutorialEasy - 1 : end);
        config.SetTutorialStatus(PlayType::Hard, PlayMode::MovesMode, end, end);
        config.SetTutorialStatus(PlayType::Easy, PlayMode::TimeMode, end, end);
        config.SetCoin(coins);
        ASSERT_TRUE(config.SaveData());
    }

    // Builds the game scene with the menu's choice and runs its first frames.
    void Build(WayOfPlaying way, std::uint64_t seed = 7, AutoPlay autoPlay = AutoPlay::Manual) {
        SceneParameter& parameter = SceneParameter::Instance();
        parameter.PlayType(ToInt(way.type));
        parameter.PlayMode(ToInt(way.mode));
        parameter.AutoPlay(ToInt(autoPlay));
        parameter.RandomSeed(seed);
        world = std::make_unique<engine::World>(ZT_TEST_ASSETS_DIR);
        RegisterGameScene(*world);
        RegisterItemComponents(world->Templates());
        RegisterCoinsComponents(world->Templates());
        world->SetTargetFrameRate(25);
        backend = std::make_unique<engine::HeadlessBackend>(engine::ScreenSize{450, 800});
        ASSERT_TRUE(world->LoadScene("Game"));
        Frames(2);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::RunOneFrame(*world, *backend);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 25.0f + 0.999f)); }

    void AppEvent(engine::AppEvent event) {
        backend->Script().AppEvent(world->UpcomingFrame(), event);
        Frames(1);
    }

    // The next start of the app after it was stopped in the background: what the pause wrote is
    // what the new start finds (the old world's closing quit event must not rewrite it).
    // autoPlay is this start's command line.
    void Rebuild(WayOfPlaying menuChoice, AutoPlay autoPlay = AutoPlay::Manual) {
        const std::optional<std::string> saved = platform::ReadFileBytes(GameFile());
        world->Shutdown();
        world.reset();
        if (saved) {
            ASSERT_TRUE(platform::WriteFileAtomic(GameFile(), *saved));
        } else {
            platform::RemoveFile(GameFile());
        }
        resetProcess();
        Build(menuChoice, 99, autoPlay);
    }

    std::string GameFile() const { return folder.File("game.dat"); }

    // The saved record as it is on disk now.
    std::optional<GameData> SavedRecord() const {
        GameDataController reader(folder.Path(), std::string(SaveFileKey()));
        if (!platform::FileExists(GameFile()) || !reader.LoadData()) {
            return std::nullopt;
        }
        return reader.Data;
    }

    PlayerData& Player() const {
        engine::SceneObject* object = world->Find("PlayerObj");
        PlayerData* player = object != nullptr ? object->GetComponent<PlayerData>() : nullptr;
        EXPECT_NE(player, nullptr);
        return *player;
    }
    GameController& Controller() const {
        engine::SceneObject* object = world->FindWithTag("GameController");
        GameController* controller =
            object != nullptr ? object->GetComponent<GameController>() : nullptr;
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    UICoinsController* Coins() const {
        engine::SceneObject* object = world->FindWithTag("UICoins");
        return object != nullptr ? object->GetComponent<UICoinsController>() : nullptr;
    }
    void BroadcastStatus(GameStatus status) {
        world->FindWithTag("GameController")
            ->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, status);
    }

    // Resolves the best path of the board as a finger would trace it, and waits for the refill.
    bool TraceBestPath() {
        PlayerData& player = Player();
        MatrixData& matrix = player.Matrix();
        if (!matrix.SearchBestPath(matrix, PlayerData::SearchDepth) || matrix.BestPath.empty() ||
            matrix.BestPath.front().PathList.size() < 3) {
            return false;
        }
        const std::vector<PathElement> path = matrix.BestPath.front().PathList;
        if (!player.BeginTouchScreen(path[0].Row, path[0].Col, path[0].ElementType)) {
            return false;
        }
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (!player.MoveTouchScreen(path[i].Row, path[i].Col, path[i].ElementType)) {
                return false;
            }
        }
        player.EndTouchScreen();
        Seconds(0.6f);
        return true;
    }

    TemporaryDataFolder folder;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::HeadlessBackend> backend;

private:
    static void resetProcess() {
        ConfigDataController::ResetInstance();
        GameDataController::ResetInstance();
        ScoreDataController::ResetInstance();
        RankingDataController::ResetInstance();
        SceneParameter::Instance().Reset();
    }
};

// The board's content cell by cell, for comparing a board with its restored copy.
inline std::vector<std::array<std::int32_t, 3>> BoardContent(const MatrixData& matrix) {
    std::vector<std::array<std::int32_t, 3>> cells;
    for (const auto& row : matrix.Element) {
        for (const ElementData& cell : row) {
            cells.push_back({cell.ElementType, cell.Points, cell.Count});
        }
    }
    return cells;
}

} // namespace zt::test
