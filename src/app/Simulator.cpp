#include "app/Simulator.h"

#include "app/GameScene.h"
#include "app/Run.h"
#include "app/Scenes.h"
#include "autotrace/SkillModel.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/RankingDataController.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "play/GameScene.h"
#include "play/ItemPrices.h"
#include "play/PlayerData.h"
#include "play/UICoinsController.h"
#include "screens/UIGameOverController.h"
#include "services/SceneParameter.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace zt::app {
namespace {

std::string reasonName(PlayerData::Reason reason) {
    switch (reason) {
    case PlayerData::Reason::NoMoreMoves:
        return "NoMoreMoves";
    case PlayerData::Reason::NoMovesCount:
        return "NoMovesCount";
    case PlayerData::Reason::OverTheTimeLimit:
        return "OverTheTimeLimit";
    case PlayerData::Reason::None:
        break;
    }
    return "None";
}

void resetRecords() {
    ConfigDataController::ResetInstance();
    GameDataController::ResetInstance();
    ScoreDataController::ResetInstance();
    RankingDataController::ResetInstance();
}

// The coins a player whose skill buys items starts each simulated game with: enough for the
// first two moves bought (300 and 600) and a reserve.
constexpr std::int32_t SimulatedPurse = 1200;

// The settings a game starts from. A new player's would start every way of playing with its
// tutorial, which waits for a person's taps: a folder without settings gets them marked done.
// A player whose skill buys items starts every game with the same purse, so that what a game
// buys depends on its own seed alone, not on the coins the games before it left.
void prepareRecords(const std::string& folder, Skill skill) {
    ConfigDataController& config = ConfigDataController::Instance();
    const bool buysItems = SkillTable(skill).items != ItemRule::Never;
    if (platform::FileExists(config.FilePath)) {
        if (!buysItems) {
            return;
        }
        if (!config.LoadData()) {
            platform::Log("Simulate: the settings in " + folder + " could not be read");
            return;
        }
    } else {
        MarkTutorialsDone();
    }
    if (buysItems) {
        config.SetCoin(SimulatedPurse);
    }
    if (!config.SaveData()) {
        platform::Log("Simulate: the settings could not be written in " + folder);
    }
}

PlayerData* findPlayer(engine::World& world) {
    engine::SceneObject* object = world.Find("PlayerObj");
    return object != nullptr ? object->GetComponent<PlayerData>() : nullptr;
}

// What the game paid for each item: every use doubles the item's next price, from its base.
ItemCoins itemCoins(engine::World& world) {
    ItemCoins spent{};
    engine::SceneObject* tagged = world.FindWithTag("UICoins");
    const auto* coins = tagged != nullptr ? tagged->GetComponent<UICoinsController>() : nullptr;
    if (coins == nullptr) {
        return spent;
    }
    for (std::size_t item = 0; item < spent.size(); ++item) {
        for (std::int32_t use = 0; use < coins->UsedItemsCount()[item]; ++use) {
            spent[item] += ItemPrice(static_cast<int>(item), use);
        }
    }
    return spent;
}

// A game over ends as a player's does: the game-over screen records the best score and counts
// the play, and leaving it for another game stores the coins and removes the saved game. Only
// the scene change is the simulation's own: the next game (or nothing) replaces this scene.
// What the screen shows is noted on the way: the level bonus it pays and the items the game used.
void leaveAsAPlayerWould(engine::World& world, engine::Backend& backend, SimulatedGame& game) {
    constexpr int MaxFramesToTheScreen = 25 * 10;
    for (int frame = 0; frame < MaxFramesToTheScreen && !world.QuitRequested(); ++frame) {
        if (auto* screen = world.FindComponent<UIGameOverController>()) {
            game.coinsLevelBonus = screen->Results().BonusCoins;
            game.coinsSpent = itemCoins(world);
            screen->TapRetryButton();
            return;
        }
        engine::RunOneFrame(world, backend);
    }
    platform::Log("Simulate: no game-over screen came; the game's results are not recorded");
}

SimulatedGame playOne(engine::World& world, engine::Backend& backend,
                      const SimulationSettings& settings, std::uint64_t seed) {
    const WayOfPlaying way = WayOf(settings.mode);
    SceneParameter& parameter = SceneParameter::Instance();
    parameter.PlayType(ToInt(way.type));
    parameter.PlayMode(ToInt(way.mode));
    parameter.AutoPlay(ToInt(AutoPlay::Auto));
    parameter.RandomSeed(seed);
    parameter.AutoPlaySkill(ToInt(settings.skill));

    SimulatedGame game;
    game.mode = std::string(ModeOptionName(settings.mode));
    game.skill = std::string(SkillName(settings.skill));
    game.seed = seed;
    game.reason = "Unfinished";
    if (!world.LoadScene("Game")) {
        game.reason = "NoGameScene";
        return game;
    }
    const double start = world.TimeSinceStart();
    const std::int32_t coinsBefore = ConfigDataController::Instance().GetCoin();
    bool refillWasPending = false;
    PlayerData* player = nullptr;
    engine::Handle<PlayerData> playerHandle;
    SimulatedLevel level;
    std::int32_t movesAtLevelStart = 0;
    double levelStart = start;
    // The level in play becomes a row when the game moves past it or ends in it.
    auto closeLevel = [&](bool passed) {
        level.moves = game.movesUsed - movesAtLevelStart;
        level.seconds = world.TimeSinceStart() - levelStart;
        level.passed = passed;
        game.levels.push_back(level);
        movesAtLevelStart = game.movesUsed;
        levelStart = world.TimeSinceStart();
    };
    while (world.TimeSinceStart() - start < settings.maxSecondsPerGame && !world.QuitRequested()) {
        engine::RunOneFrame(world, backend);
        if (!playerHandle) {
            player = findPlayer(world);
            if (player == nullptr) {
                continue;
            }
            playerHandle = MakeHandle(*player);
            level.level = player->LevelControl().CurrentLevelCount();
        }
        player = playerHandle.Get();
        // Every resolved path waits for its refill; the waits never overlap.
        const bool refillPending = player->IsRefillPending();
        if (refillPending && !refillWasPending) {
            ++game.movesUsed;
            if (player->ComboCount() > 0) {
                ++game.comboPaths;
            }
        }
        refillWasPending = refillPending;
        if (const std::int32_t now = player->LevelControl().CurrentLevelCount();
            now > level.level) {
            closeLevel(true);
            level.level = now;
        }
        if (player->GetGameStatus() == GameStatus::GameOver) {
            game.reason = reasonName(player->ReasonOfGameover());
            break;
        }
    }
    if (playerHandle) {
        closeLevel(false);
    }
    if (player != nullptr && playerHandle) {
        game.score = player->CurrentScore();
        game.level = player->LevelControl().CurrentLevelCount();
    }
    game.secondsSimulated = world.TimeSinceStart() - start;
    if (game.reason != "Unfinished") {
        leaveAsAPlayerWould(world, backend, game);
    }
    const std::int32_t spent = game.coinsSpent[0] + game.coinsSpent[1] + game.coinsSpent[2];
    game.coinsEarned = ConfigDataController::Instance().GetCoin() - coinsBefore + spent;
    return game;
}

} // namespace

Simulator::Simulator(const SimulationSettings& settings)
    : settings_(settings), folder_(settings.dataDir, "zentarow-simulate"),
      savedGames_("", "zentarow-simulate-game") {
    if (folder_.Path().empty()) {
        error_ = "no temporary folder for the simulation's records";
        return;
    }
    // A saved game in the folder is the player's, not a game of this run: the games' own saves
    // (and the removal at each game over) go to a folder of their own, where nothing is saved.
    if (savedGames_.Path().empty()) {
        error_ = "no temporary folder for the simulated games' saves";
        return;
    }
    // The process's folder setting is borrowed and handed back as it was, without resolving
    // (and so creating) the usual folder when none was set.
    previousFolder_ = platform::CurrentDataFolder();
    borrowed_ = true;
    // Records in folders that go at the end need not outlive a power cut; a player's do.
    syncedWritesBefore_ = platform::SetSyncedWrites(!settings.dataDir.empty());
    platform::SetDataFolder(folder_.Path());
    platform::RemoveUnfinishedWrites(folder_.Path());
    startRecords();
}

Simulator::~Simulator() {
    if (!borrowed_) {
        return;
    }
    SceneParameter::Instance().RandomSeed(std::nullopt);
    SceneParameter::Instance().AutoPlaySkill(ToInt(Skill::Perfect));
    resetRecords();
    platform::SetSyncedWrites(syncedWritesBefore_);
    if (previousFolder_) {
        platform::SetDataFolder(*previousFolder_);
    } else {
        platform::ForgetDataFolder();
    }
}

void Simulator::startRecords() {
    resetRecords();
    GameDataController& gameRecord = GameDataController::Instance();
    gameRecord.FilePath = savedGames_.Path() + "/game.dat";
    gameRecord.FileBackUpPath = savedGames_.Path() + "/game_back.dat";
}

SimulatedGame Simulator::Play(std::uint64_t seed) {
    if (settings_.dataDir.empty()) {
        // The last game's records go: this game is a new player's, whichever game came before.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path(), ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
        startRecords();
    }
    prepareRecords(folder_.Path(), settings_.skill);
    SimulatedGame game;
    {
        // A world of its own: what one game leaves in a world (its clock, its pools) must not
        // change the next.
        engine::World world(AssetsDir());
        RegisterScenes(world);
        world.SetTargetFrameRate(settings_.framesPerSecond);
        engine::HeadlessBackend backend(engine::ScreenSize{450, 800});
        game = playOne(world, backend, settings_, seed);
        // Closed without a quit event: a simulation leaves no game to resume.
        world.UnloadScene(GameSceneName);
        world.Shutdown();
    }
    return game;
}

std::uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace zt::app
