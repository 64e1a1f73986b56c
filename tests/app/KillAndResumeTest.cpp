// The promise that an interruption never costs a game and never damages a file: the real
// program, playing by itself headless, is sent to the background over and over (each time it
// saves) and killed without warning at random moments, sometimes in the middle of a save. Each
// time the record files must read back whole, every saved game must be one the loader resumes,
// and the next start must resume it rather than begin a new game.

#include "GameProgram.h"
#include "persistence/ConfigData.h"
#include "persistence/ConfigDataController.h"
#include "persistence/FileAESCrypter.h"
#include "persistence/GameData.h"
#include "persistence/GameDataController.h"
#include "persistence/SaveFileKey.h"
#include "persistence/ScoreData.h"
#include "support/TemporaryDataFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace zt {
namespace {

using namespace std::chrono_literals;

using test::KillAndReap;
using test::KillOnExit;
using test::SpawnGame;
using test::WaitForGame;

// Every record file present reads back whole under the game's key.
template <class Record> void expectWhole(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        return;
    }
    std::optional<Record> record;
    EXPECT_EQ(FileAESCrypter::DecryptJsonFromFile(record, path, SaveFileKey()),
              FileAESCrypter::Status::Exist)
        << path << " is damaged";
}

void expectRecordsWhole(const std::string& folder) {
    expectWhole<GameData>(folder + "/game.dat");
    expectWhole<ConfigData>(folder + "/config.dat");
    expectWhole<ScoreData>(folder + "/score.dat");
}

// The saved game as the game itself would take it at its next start: nothing when there is
// none, or when the loader would throw it away.
std::optional<GameData> resumableGame(const std::string& folder) {
    if (!std::filesystem::exists(folder + "/game.dat")) {
        return std::nullopt;
    }
    GameDataController games(folder, std::string(SaveFileKey()));
    if (!games.LoadData() || games.Data.SceneId != 1) {
        ADD_FAILURE() << "a saved game that the loader throws away";
        return std::nullopt;
    }
    return games.Data;
}

// Finished games counted in the folder's settings (0 before the first).
std::int32_t gamesPlayed(const std::string& folder) {
    ConfigDataController config(folder, std::string(SaveFileKey()));
    return std::filesystem::exists(config.FilePath) && config.LoadData() ? config.AllCountPlay()
                                                                         : 0;
}

// A game resumed from `before` has gone on from it: its counts never fall back to a new game's.
// A game that had ended may have been left for a new one: automatic play retries a second after
// its game over, and a headless game runs far faster than the clock, so a whole game can end
// between two interruptions (the count of finished games, stored as each game over shows, then
// says so).
void expectWentOnFrom(const GameData& before, const GameData& now, bool aGameEnded) {
    if (before.Status == ToInt(GameStatus::GameOver) || aGameEnded) {
        return;
    }
    EXPECT_GE(now.Score, before.Score) << "the saved game was lost to a new game";
    EXPECT_GE(now.LevelCount, before.LevelCount) << "the saved game was lost to a new game";
}

TEST(KillAndResume, KilledWhileSavingRepeatedlyItComesBackWithWholeFiles) {
    ASSERT_TRUE(std::filesystem::exists(test::GameProgramPath)) << test::GameProgramPath;
    test::TemporaryDataFolder folder;
    {
        // A tutorial waits for its steps; this test is about the game that goes on around them.
        // A time game in automatic play runs for an hour of game time or more, so the game that
        // is interrupted is nearly always the same one.
        ConfigDataController config(folder.Path(), std::string(SaveFileKey()));
        const std::int32_t end = ToInt(TutorialStatus::End);
        config.SetTutorialStatus(PlayType::Easy, PlayMode::TimeMode, end, end);
        ASSERT_TRUE(config.SaveData());
    }
    const std::vector<std::string> autoPlay = {"--headless", "--auto",     "--mode",
                                               "time",       "--data-dir", folder.Path()};
    std::mt19937 random(20261222);
    int savesSeen = 0;
    int resumesChecked = 0;
    for (int round = 0; round < 6; ++round) {
        // What the kill of the round before left: the game this start must go on with.
        const std::optional<GameData> left = resumableGame(folder.Path());
        const std::int32_t playedBefore = gamesPlayed(folder.Path());
        const pid_t pid = SpawnGame(autoPlay);
        ASSERT_GT(pid, 0);
        const KillOnExit guard{pid};
        const int cycles = 3 + static_cast<int>(random() % 5);
        for (int cycle = 0; cycle < cycles; ++cycle) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 120));
            ASSERT_EQ(kill(pid, SIGTSTP), 0);
            if (cycle == cycles - 1) {
                // No waiting for the stop: the kill lands while the game may be saving.
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
                break;
            }
            const std::optional<int> stopped = WaitForGame(pid, WUNTRACED, 20s);
            ASSERT_TRUE(stopped && WIFSTOPPED(*stopped)) << "the game did not stop on SIGTSTP";
            // Stopped only after the save: what is on disk now is a game in progress, or none
            // between a game left at its game over and the next one entering play.
            const std::optional<GameData> saved = resumableGame(folder.Path());
            const bool aGameEnded = gamesPlayed(folder.Path()) > playedBefore;
            if (saved) {
                ++savesSeen;
                if (cycle == 0 && left) {
                    expectWentOnFrom(*left, *saved, aGameEnded);
                    ++resumesChecked;
                }
            } else if (left && !aGameEnded) {
                ADD_FAILURE() << "the saved game is gone";
            }
            expectRecordsWhole(folder.Path());
            ASSERT_EQ(kill(pid, SIGCONT), 0);
        }
        KillAndReap(pid);
        expectRecordsWhole(folder.Path());
    }
    EXPECT_GT(savesSeen, 0) << "the game never saved; the test proved nothing";
    EXPECT_GT(resumesChecked, 0) << "no start found a saved game; the test proved nothing";

    // The next start takes the saved game (or a fresh one) and runs cleanly to its frame limit.
    const pid_t next =
        SpawnGame({"--headless", "--frames", "150", "--mode", "time", "--data-dir", folder.Path()});
    ASSERT_GT(next, 0);
    const KillOnExit nextGuard{next};
    const std::optional<int> ended = WaitForGame(next, 0, 60s);
    ASSERT_TRUE(ended.has_value()) << "the restarted game hung";
    ASSERT_TRUE(WIFEXITED(*ended))
        << "the restarted game died by signal " << (WIFSIGNALED(*ended) ? WTERMSIG(*ended) : 0);
    EXPECT_EQ(WEXITSTATUS(*ended), 0);
    expectRecordsWhole(folder.Path());
    // Saves cut short by a kill leave their unfinished new files; the next start removes them.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path() << " was left behind";
    }
}

TEST(KillAndResume, TerminationSavesTheGameAndQuitsCleanly) {
    ASSERT_TRUE(std::filesystem::exists(test::GameProgramPath)) << test::GameProgramPath;
    test::TemporaryDataFolder folder;
    const pid_t pid =
        SpawnGame({"--headless", "--auto", "--mode", "time", "--data-dir", folder.Path()});
    ASSERT_GT(pid, 0);
    const KillOnExit guard{pid};
    // The automatic player keeps a time game's bar topped up for ever: a headless game that runs
    // as fast as it can cannot reach its game over (where no game is saved) before the signal.
    // A busy machine (the sanitizers, a parallel suite) may take a while to enter play, before
    // which nothing is saved: send it to the background until a save shows it is in play, then
    // take that save away, so the file read below is the one the termination wrote.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!std::filesystem::exists(folder.File("game.dat")) &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(50ms);
        ASSERT_EQ(kill(pid, SIGTSTP), 0);
        const std::optional<int> stopped = WaitForGame(pid, WUNTRACED, 20s);
        ASSERT_TRUE(stopped && WIFSTOPPED(*stopped)) << "the game did not stop on SIGTSTP";
        ASSERT_EQ(kill(pid, SIGCONT), 0);
    }
    ASSERT_TRUE(std::filesystem::remove(folder.File("game.dat"))) << "the game never saved";
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const std::optional<int> ended = WaitForGame(pid, 0, 20s);
    ASSERT_TRUE(ended && WIFEXITED(*ended)) << "SIGTERM did not end the game cleanly";
    EXPECT_EQ(WEXITSTATUS(*ended), 0);
    std::optional<GameData> record;
    ASSERT_EQ(FileAESCrypter::DecryptJsonFromFile(record, folder.File("game.dat"), SaveFileKey()),
              FileAESCrypter::Status::Exist);
    EXPECT_EQ(record->SceneId, 1);
    EXPECT_EQ(record->PlayMode, 1); // time
    EXPECT_EQ(record->AutoPlay, 1);
}

} // namespace
} // namespace zt
