#include "app/Simulate.h"

#include "app/AppSignals.h"
#include "app/BalanceReport.h"
#include "app/GameScene.h"
#include "app/ProgressBar.h"
#include "app/Run.h"
#include "app/Scenes.h"
#include "app/TemporaryFolder.h"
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
#include "play/PlayerData.h"
#include "screens/UIGameOverController.h"
#include "services/SceneParameter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <ostream>
#include <random>
#include <sstream>

namespace zt::app {
namespace {

// The coins a player whose skill buys items starts each simulated game with: enough for the
// first two moves bought (300 and 600) and a reserve.
constexpr std::int32_t SimulatedPurse = 1200;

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

// Call this after changing the data folder and before using the records, so that controllers
// holding the records of one folder are not carried into another.
void resetRecords() {
    ConfigDataController::ResetInstance();
    GameDataController::ResetInstance();
    ScoreDataController::ResetInstance();
    RankingDataController::ResetInstance();
}

// A new player's settings would start every way of playing with its tutorial, which waits for
// a person's taps: a folder without settings gets them marked done.
void prepareRecords(const std::string& folder) {
    ConfigDataController& config = ConfigDataController::Instance();
    if (platform::FileExists(config.FilePath)) {
        return;
    }
    MarkTutorialsDone();
    if (!config.SaveData()) {
        platform::Log("Simulate: the settings could not be written in " + folder);
    }
}

PlayerData* findPlayer(engine::World& world) {
    engine::SceneObject* object = world.Find("PlayerObj");
    return object != nullptr ? object->GetComponent<PlayerData>() : nullptr;
}

// A game over ends as a player's does: the game-over screen records the best score and counts
// the play, and leaving it for another game stores the coins and removes the saved game. Only
// the scene change is the simulation's own: the next game (or nothing) replaces this scene.
void leaveAsAPlayerWould(engine::World& world, engine::Backend& backend) {
    // The limit counts frames, not seconds: 250 frames are 10 s at 25 frames per second and 5 s at
    // 50.
    constexpr int MaxFramesToTheScreen = 25 * 10;
    for (int frame = 0; frame < MaxFramesToTheScreen && !world.QuitRequested(); ++frame) {
        // Looked for before running a frame, so a screen that is already up is used at once.
        if (auto* screen = world.FindComponent<UIGameOverController>()) {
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
    if (SkillTable(settings.skill).items != ItemRule::Never) {
        // What a game does with its coins depends on its own seed alone, not on the games
        // before it, so the games may be played in any order.
        ConfigDataController::Instance().SetCoin(SimulatedPurse);
    }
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
        leaveAsAPlayerWould(world, backend);
    }
    game.coinsEarned = ConfigDataController::Instance().GetCoin() - coinsBefore;
    return game;
}

// A long simulation repeats the same few log lines thousands of times: each distinct line is
// shown once, and the repeats are counted.
class DistinctLog {
public:
    explicit DistinctLog(std::ostream* err) : err_(err) {
        // The sink holds a pointer to this object, which is why the class cannot be copied and why
        // the destructor must put the previous sink back.
        previous_ = platform::SetLogSink([this](std::string_view line) {
            // A new line enters with 0 and is raised to 1; a repeat finds its entry and only
            // raises the count. With a null err_ lines are counted but not shown.
            auto [entry, isNew] = counts_.try_emplace(std::string(line), 0);
            ++entry->second;
            if (isNew && err_ != nullptr) {
                *err_ << line << '\n';
            }
        });
    }
    ~DistinctLog() { platform::SetLogSink(previous_); }
    DistinctLog(const DistinctLog&) = delete;
    DistinctLog& operator=(const DistinctLog&) = delete;

private:
    std::ostream* err_;
    std::map<std::string, std::size_t, std::less<>> counts_;
    platform::LogSink previous_;
};

// Whether every game asked for was played to its end; if not, why, in one line.
bool finishedEveryGame(const SimulationReport& report, const SimulationSettings& settings,
                       std::ostream& err) {
    const auto unfinished =
        std::count_if(report.games.begin(), report.games.end(),
                      [](const SimulatedGame& game) { return game.reason == "Unfinished"; });
    if (unfinished > 0) {
        err << "zentarow: --simulate: " << unfinished << " of " << report.games.size()
            << " games did not end within " << settings.maxSecondsPerGame
            << " seconds of game time\n";
        return false;
    }
    if (report.stopped) {
        err << "zentarow: --simulate: stopped by a signal after " << report.games.size() << " of "
            << settings.games << " games\n";
        return false;
    }
    return true;
}

} // namespace

SimulationReport Simulate(const SimulationSettings& settings,
                          const std::function<void(const SimulatedGame&)>& onGame) {
    SimulationReport report;
    TemporaryFolder folder(settings.dataDir, "zentarow-simulate");
    report.dataFolder = folder.Path();
    if (folder.Path().empty()) {
        report.error = "no temporary folder for the simulation's records";
        return report;
    }
    // A saved game in the folder is the player's, not a game of this run: the games' own saves
    // (and the removal at each game over) go to a folder of their own, where nothing is saved.
    const TemporaryFolder savedGames("", "zentarow-simulate-game");
    if (savedGames.Path().empty()) {
        report.error = "no temporary folder for the simulated games' saves";
        return report;
    }
    // The process's folder setting is borrowed and handed back as it was, without resolving
    // (and so creating) the usual folder when none was set.
    const std::optional<std::string> previousFolder = platform::CurrentDataFolder();
    platform::SetDataFolder(folder.Path());
    platform::RemoveUnfinishedWrites(folder.Path());
    resetRecords();
    GameDataController& gameRecord = GameDataController::Instance();
    gameRecord.FilePath = savedGames.Path() + "/game.dat";
    gameRecord.FileBackUpPath = savedGames.Path() + "/game_back.dat";
    prepareRecords(folder.Path());

    std::uint64_t firstSeed = 0;
    if (settings.seed) {
        firstSeed = *settings.seed;
    } else {
        std::random_device device;
        firstSeed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }
    {
        engine::World world(AssetsDir());
        RegisterScenes(world);
        world.SetTargetFrameRate(settings.framesPerSecond);
        engine::HeadlessBackend backend(engine::ScreenSize{450, 800});
        for (int i = 0; i < settings.games; ++i) {
            if (settings.stopRequested && settings.stopRequested()) {
                report.stopped = true;
                break;
            }
            SimulatedGame game = playOne(world, backend, settings, firstSeed + i);
            if (game.reason == "NoGameScene") {
                report.error = "this build has no game scene";
                break;
            }
            if (onGame) {
                onGame(game);
            }
            report.games.push_back(std::move(game));
        }
        // Closed without a quit event to the last game: a simulation leaves no game to resume.
        world.UnloadScene(GameSceneName);
        world.Shutdown();
    }
    SceneParameter::Instance().RandomSeed(std::nullopt);
    SceneParameter::Instance().AutoPlaySkill(ToInt(Skill::Perfect));
    resetRecords();
    if (previousFolder) {
        platform::SetDataFolder(*previousFolder);
    } else {
        platform::ForgetDataFolder();
    }
    report.ok = report.error.empty();
    return report;
}

std::string FormatGameLine(std::size_t index, const SimulatedGame& game) {
    std::ostringstream line;
    line << "game " << index << ": " << game.mode
         << (game.skill == "perfect" ? "" : " (" + game.skill + ")") << ", score " << game.score
         << ", level " << game.level << ", " << game.movesUsed << " moves, " << game.reason << ", "
         << std::fixed << std::setprecision(1) << game.secondsSimulated << " s simulated (seed "
         << game.seed << ")";
    return line.str();
}

std::string FormatSummary(const std::vector<SimulatedGame>& games) {
    std::ostringstream line;
    if (games.empty()) {
        return "no game was played";
    }
    std::int64_t scores = 0;
    std::int64_t levels = 0;
    std::int64_t moves = 0;
    std::int32_t best = 0;
    double seconds = 0;
    std::size_t unfinished = 0;
    for (const SimulatedGame& game : games) {
        scores += game.score;
        levels += game.level;
        moves += game.movesUsed;
        best = std::max(best, game.score);
        seconds += game.secondsSimulated;
        unfinished += game.reason == "Unfinished" ? 1 : 0;
    }
    const double count = static_cast<double>(games.size());
    line << games.size() << (games.size() == 1 ? " game" : " games") << " of " << games[0].mode
         << (games[0].skill == "perfect" ? "" : " (" + games[0].skill + ")") << ": mean score "
         << std::fixed << std::setprecision(1) << scores / count << ", best score " << best
         << ", mean level " << levels / count << ", " << moves << " moves, " << seconds
         << " s simulated";
    if (unfinished > 0) {
        line << ", " << unfinished << " unfinished";
    }
    return line.str();
}

int RunSimulation(const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.simulate) {
        err << "zentarow: no --simulate count\n";
        return 2;
    }
    if (!options.mode) {
        err << "zentarow: --simulate needs --mode (moves-easy, moves-hard or time)\n";
        return 2;
    }
    SimulationSettings settings;
    settings.games = *options.simulate;
    settings.mode = *options.mode;
    settings.seed = options.seed;
    settings.skill = options.skill.value_or(Skill::Perfect);
    if (options.dataDir) {
        settings.dataDir = *options.dataDir;
        if (const auto problem = platform::DataFolderProblem(settings.dataDir)) {
            err << "zentarow: the data folder '" << settings.dataDir << "' " << *problem << "\n";
            return 1;
        }
    }
    // Refused before hours of play rather than after them: made if missing, and written to.
    if (options.report) {
        if (const auto problem = platform::DataFolderProblem(*options.report)) {
            err << "zentarow: --report: the folder '" << *options.report << "' " << *problem
                << "\n";
            return 1;
        }
    }
    const StopSignals signals;
    settings.stopRequested = [&signals] { return signals.Asked(); };
    DistinctLog log(&err);
    const auto began = std::chrono::steady_clock::now();
    std::size_t index = 0;
    ProgressBar progress(err, options.report && &err == &std::cerr && StandardErrorIsTerminal(),
                         static_cast<std::size_t>(settings.games), "games");
    progress.Show(0);
    const SimulationReport report = Simulate(settings, [&](const SimulatedGame& game) {
        progress.Clear();
        out << FormatGameLine(++index, game) << '\n' << std::flush;
        progress.Show(index);
    });
    progress.Clear();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    if (!report.ok) {
        err << "zentarow: the simulation could not run: " << report.error << '\n';
        return 1;
    }
    out << FormatSummary(report.games) << " in " << std::fixed << std::setprecision(2)
        << took.count() << " s\n";
    if (options.report) {
        std::string error;
        if (!WriteBalanceReport(*options.report, report.games, error)) {
            err << "zentarow: --report: " << error << "\n";
            return 1;
        }
        out << "Zentarow: wrote the balancing report " << *options.report << "/index.html\n";
    }
    return finishedEveryGame(report, settings, err) ? 0 : 1;
}

} // namespace zt::app
