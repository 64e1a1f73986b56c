// Games recorded once and kept in tests/app/replays/: each must still replay, through the real
// program headless, to the very game and records it ended with when it was recorded. Between
// them they play from the keyboard (arrows and Space), buy items through their buttons, pause,
// and go to the background and back, so a change that alters what a game does, draws from its
// seed or stores fails here.
//
// To record them again (only when the game is meant to play differently, and then say why):
//     ZT_RECORD_REPLAYS_DIR=tests/app/replays build/release/bin/zt_app_tests
//         --gtest_filter='RecordedReplays.RecordAgain'     (one command line)
// Without the variable that test is skipped.

#include "ReplayRuns.h"
#include "platform/SystemTime.h"
#include "support/TemporaryDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace zt::app {
namespace {

using engine::Key;

constexpr std::uint64_t Seed = 11;
constexpr std::int64_t ClockStart = 1'767'225'600; // 2026-01-01 00:00:00 UTC

struct Recording {
    const char* file;
    ModeOption mode;
    test::WayOfPlaying way;
    std::int64_t frames;
};
constexpr Recording Recordings[] = {
    {"moves-easy.json", ModeOption::MovesEasy, test::MovesEasy, 480},
    {"moves-hard.json", ModeOption::MovesHard, test::MovesHard, 360},
    {"time.json", ModeOption::Time, test::TimeGame, 360},
    // Played on until the time runs out: a finished game, as the games server verifies one.
    {"time-over.json", ModeOption::Time, test::TimeGame, 2000},
};

// The arrow that moves the cursor one cell from `from` toward `to`.
Key stepToward(std::pair<int, int> from, std::pair<int, int> to) {
    const int dr = (to.first > from.first) - (to.first < from.first);
    const int dc = (to.second > from.second) - (to.second < from.second);
    const Key keys[3][3] = {{Key::UpLeft, Key::Up, Key::UpRight},
                            {Key::Left, Key::Space, Key::Right},
                            {Key::DownLeft, Key::Down, Key::DownRight}};
    return keys[dr + 1][dc + 1];
}

// The keys that trace `path` from the cursor's first cell (4, 3): the first key only shows the
// cursor; then to the path's start, Space, a step a cell, and Enter to lift.
std::vector<Key> keysFor(const std::vector<PathElement>& path) {
    std::vector<Key> keys{Key::Down};
    std::pair<int, int> at{4, 3};
    const std::pair<int, int> start{path.front().Row, path.front().Col};
    while (at != start) {
        keys.push_back(stepToward(at, start));
        at.first += (start.first > at.first) - (start.first < at.first);
        at.second += (start.second > at.second) - (start.second < at.second);
    }
    keys.push_back(Key::Space);
    for (std::size_t i = 1; i < path.size(); ++i) {
        keys.push_back(stepToward(at, {path[i].Row, path[i].Col}));
        at = {path[i].Row, path[i].Col};
    }
    keys.push_back(Key::Enter);
    return keys;
}

// The script of one recording: the opening board's best path from the keyboard, then items
// where the way of playing has them, a trip to the background (moves-easy) and the pause screen.
engine::HeadlessScript scriptFor(const Recording& recording, const GameProbe& probe) {
    engine::HeadlessScript script;
    // A time game counts down before play; the moves games start at once.
    std::int64_t frame = recording.mode == ModeOption::Time ? 130 : 50;
    for (Key key : keysFor(probe.bestPath)) {
        script.KeyDown(frame, key);
        frame += 2;
    }
    frame += 40; // the refill after the path
    if (recording.mode == ModeOption::MovesEasy) {
        script.Tap(frame, probe.addMoves, 2).Tap(frame + 30, probe.ok, 2);
        frame += 70;
        script.AppEvent(frame, engine::AppEvent::Pause)
            .AppEvent(frame + 30, engine::AppEvent::Resume);
        frame += 60;
    }
    if (recording.mode != ModeOption::Time) {
        script.Tap(frame, probe.hint, 2).Tap(frame + 30, probe.ok, 2);
        frame += 70;
    }
    script.BackKey(frame).BackKey(frame + 40); // the pause screen, and back into the game
    return script;
}

std::filesystem::path committedFile(const Recording& recording) {
    return std::filesystem::path(ZT_TEST_REPLAYS_DIR) / recording.file;
}

TEST(RecordedReplays, EachReproducesTheRecordedGame) {
    for (const Recording& recording : Recordings) {
        SCOPED_TRACE(recording.file);
        ASSERT_TRUE(std::filesystem::exists(committedFile(recording)));
        Options replay;
        replay.headless = true;
        replay.replay = committedFile(recording).string();
        const Outcome replayed = RunProgram(replay);
        EXPECT_EQ(replayed.code, 0) << replayed.err;
        EXPECT_NE(replayed.out.find("reproduced the recorded game"), std::string::npos)
            << replayed.out << replayed.err;
    }
}

TEST(RecordedReplays, RecordAgain) {
    const char* dir = std::getenv("ZT_RECORD_REPLAYS_DIR");
    if (dir == nullptr || *dir == '\0') {
        GTEST_SKIP() << "set ZT_RECORD_REPLAYS_DIR to the folder to record the replays into";
    }
    test::TemporaryDataFolder files;
    for (const Recording& recording : Recordings) {
        SCOPED_TRACE(recording.file);
        const GameProbe probe = ProbeGame(recording.way, Seed);
        ASSERT_GE(probe.bestPath.size(), 3u);
        const std::string folder = files.File(recording.file + std::string(".data"));
        ASSERT_TRUE(platform::CreateFolder(folder));
        // A fixed clock for the records and the start, so recording again writes the same bytes.
        platform::SystemTime::SetClock([] { return ClockStart; });
        PrepareFolder(folder);
        Options record;
        record.headless = true;
        record.mode = recording.mode;
        record.seed = Seed;
        record.frames = recording.frames;
        record.dataDir = folder;
        record.record = (std::filesystem::path(dir) / recording.file).string();
        const Outcome recorded = RunProgram(record, scriptFor(recording, probe));
        platform::SystemTime::SetClock({});
        ASSERT_EQ(recorded.code, 0) << recorded.err;

        // The keyboard's path scored, and the items were bought.
        const std::optional<ReplayFile> file = ReadReplay(*record.record);
        ASSERT_TRUE(file.has_value());
        EXPECT_GT(file->end.game.at("score").get<int>(), 0);
        const auto game = platform::ParseJsonText(file->end.records.at("game.dat"));
        ASSERT_TRUE(game.has_value());
        int items = 0;
        for (const platform::Json& count : (*game)["UsedItemsCount"]) {
            items += count.get<int>();
        }
        EXPECT_EQ(items > 0, recording.mode != ModeOption::Time) << items;
    }
}

} // namespace
} // namespace zt::app
