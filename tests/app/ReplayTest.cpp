// --record and --replay through the whole program: a game of each way of playing, with two
// items bought through their buttons, a trip to the background and the pause screen, is recorded
// and replayed to the same game and the same records; a replay that cannot be trusted says why.

#include "ReplayRuns.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace zt::app {
namespace {

using test::WayOfPlaying;

class ReplayTest : public ::testing::Test {
protected:
    // New for each test. The game folders lie inside it and the replay files beside them, outside
    // the folders a game saves into.
    test::TemporaryDataFolder files;
};

TEST_F(ReplayTest, ARecordedGameOfEachWayOfPlayingReplaysToTheSameGameAndRecords) {
    // The time game offers no items: it is paused, sent away and brought back only.
    const struct {
        ModeOption mode;
        WayOfPlaying way;
        bool items;
    } cases[] = {{ModeOption::MovesEasy, test::MovesEasy, true},
                 {ModeOption::MovesHard, test::MovesHard, true},
                 {ModeOption::Time, test::TimeGame, false}};
    std::vector<GameProbe> points;
    for (const auto& c : cases) {
        points.push_back(c.items ? ProbeGame(c.way) : GameProbe{});
    }
    ASSERT_FALSE(::testing::Test::HasFailure());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::string(ModeOptionName(c.mode)));
        const GameProbe& buttons = points[i];
        const std::string folder = files.File(std::string(ModeOptionName(c.mode)));
        ASSERT_TRUE(platform::CreateFolder(folder));
        PrepareFolder(folder);

        engine::HeadlessScript script;
        if (c.items) {
            script.Tap(80, buttons.addMoves, 2)
                .Tap(110, buttons.ok, 2)
                .Tap(260, buttons.hint, 2)
                .Tap(290, buttons.ok, 2);
        }
        script.AppEvent(160, engine::AppEvent::Pause)
            .AppEvent(190, engine::AppEvent::Resume)
            .BackKey(360)                    // the pause screen
            .BackKey(400)                    // and back into the game
            .KeyDown(430, engine::Key::Down) // the board cursor shows, and a trace begins
            .KeyDown(440, engine::Key::Space)
            .KeyDown(450, engine::Key::Up);
        Options record;
        record.headless = true;
        record.mode = c.mode;
        record.seed = 11;
        record.frames = 600;
        record.dataDir = folder;
        record.record = files.File(std::string(ModeOptionName(c.mode)) + ".json");
        const Outcome recorded = RunProgram(record, script);
        ASSERT_EQ(recorded.code, 0) << recorded.err;
        ASSERT_NE(recorded.out.find("recorded 600 frames"), std::string::npos) << recorded.out;

        const std::optional<ReplayFile> file = ReadReplay(*record.record);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->seed, 11u);
        EXPECT_TRUE(file->end.game.is_object());
        // The items were really bought: the game saved at the pause counts the first.
        const auto game = platform::ParseJsonText(file->end.records.at("game.dat"));
        ASSERT_TRUE(game.has_value());
        const int used = (*game)["UsedItemsCount"][1].get<int>();
        EXPECT_EQ(used, c.items ? 1 : 0) << platform::ToJsonText(*game);

        Options replay;
        replay.headless = true;
        replay.replay = record.record;
        const Outcome replayed = RunProgram(replay);
        EXPECT_EQ(replayed.code, 0) << replayed.err;
        EXPECT_NE(replayed.out.find("reproduced the recorded game"), std::string::npos)
            << replayed.out << replayed.err;
    }
}

// A frame's touch samples are kept in order, and the touch of a recording that kept one
// position a frame reads as the samples it stands for.
TEST(ReplayFileTouches, SamplesComeBackInOrderAndAnOlderRecordingReadsAsSamples) {
    using engine::TouchSample;
    using Kind = TouchSample::Kind;
    ReplayFile written;
    written.screens = {{0, {450, 800}}};
    engine::FrameInput swipe;
    swipe.touches = {{Kind::Down, {10, 20}}, {Kind::Move, {40.5f, 20}}, {Kind::Up, {90, 25}}};
    written.inputs = {{7, swipe}};
    std::string error;
    const std::optional<ReplayFile> read = ParseReplayFile(ReplayFileText(written), error);
    ASSERT_TRUE(read.has_value()) << error;
    ASSERT_EQ(read->inputs.size(), 1u);
    EXPECT_EQ(read->inputs[0].frame, 7);
    EXPECT_EQ(read->inputs[0].input.touches, swipe.touches);

    // Frames of the one-position format: the flags say what happened, the position where.
    platform::Json older = platform::ParseJsonText(ReplayFileText(written)).value();
    older["format"] = ReplayFile::kOneSampleFormat;
    older["inputs"] = platform::Json::parse(R"([
        {"frame": 1, "touch": [5, 5]},
        {"frame": 2, "touch": [10, 10], "held": true, "down": true},
        {"frame": 3, "touch": [30, 10], "held": true},
        {"frame": 4, "touch": [30, 10], "up": true},
        {"frame": 5, "touch": [50, 50], "down": true, "up": true},
        {"frame": 6, "touch": [60, 60], "held": true, "down": true},
        {"frame": 7, "touch": [70, 70], "held": true, "down": true, "up": true}
    ])");
    const std::optional<ReplayFile> old = ParseReplayFile(platform::ToJsonText(older), error);
    ASSERT_TRUE(old.has_value()) << error;
    const std::vector<std::vector<TouchSample>> expected = {
        {},
        {{Kind::Down, {10, 10}}},
        {{Kind::Move, {30, 10}}},
        {{Kind::Up, {30, 10}}},
        {{Kind::Down, {50, 50}}, {Kind::Up, {50, 50}}},
        {{Kind::Down, {60, 60}}},
        {{Kind::Up, {70, 70}}, {Kind::Down, {70, 70}}},
    };
    ASSERT_EQ(old->inputs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(old->inputs[i].input.touches, expected[i]) << "frame " << old->inputs[i].frame;
    }
}

TEST_F(ReplayTest, AReplayThatCannotBeTrustedSaysWhyInOneLine) {
    const std::string folder = files.File("game");
    ASSERT_TRUE(platform::CreateFolder(folder));
    PrepareFolder(folder);
    Options record;
    record.headless = true;
    record.mode = ModeOption::MovesEasy;
    record.autoPlay = true;
    record.seed = 5;
    record.frames = 200;
    record.dataDir = folder;
    record.record = files.File("good.json");
    ASSERT_EQ(RunProgram(record).code, 0);
    const std::string good = *platform::ReadFileBytes(*record.record);

    auto edited = [&](auto change) {
        platform::Json json = *platform::ParseJsonText(good);
        change(json);
        return platform::ToJsonText(json);
    };
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"another build", edited([](platform::Json& j) { j["build"] = "0123"; }),
         "recorded by a build whose level tables"},
        {"a different end", edited([](platform::Json& j) {
             j["end"]["game"]["score"] = j["end"]["game"]["score"].get<int>() + 1;
         }),
         "ended differently from the recording: the game on screen"},
        {"a changed record at the end",
         edited([](platform::Json& j) { j["end"]["records"]["config.dat"]["Coin"] = 1; }),
         "ended differently from the recording: the record config.dat"},
        {"not a replay", "{\"hello\": 1}", "is no replay"},
        {"a damaged input", edited([](platform::Json& j) {
             j["inputs"] = {{{"frame", "x"}}};
         }),
         "an input entry is damaged"},
        {"a record outside the folder",
         edited([](platform::Json& j) { j["startRecords"]["../elsewhere.dat"] = "{}"; }),
         "no record of the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = files.File(std::string("case.json"));
        ASSERT_TRUE(platform::WriteFileAtomic(path, c.text));
        Options replay;
        replay.headless = true;
        replay.replay = path;
        const Outcome outcome = RunProgram(replay);
        EXPECT_EQ(outcome.code, 1);
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
    EXPECT_FALSE(platform::FileExists(files.File("elsewhere.dat")));
}

TEST(ReplayCommandLine, AReplayTakesNothingThatWouldChangeTheGame) {
    // The first list spells out its type so that the plain braced lists after it can take the same
    // one.
    for (std::vector<std::string_view> args :
         {std::vector<std::string_view>{"--replay", "r.json", "--seed", "3"},
          {"--replay", "r.json", "--mode", "time"},
          {"--replay", "r.json", "--record", "s.json"},
          {"--replay", "r.json", "--auto"}}) {
        const ParseResult parsed = ParseCommandLine(args);
        EXPECT_NE(parsed.error.find("--replay plays the recorded game as it was"),
                  std::string::npos);
    }
    EXPECT_NE(ParseCommandLine(std::vector<std::string_view>{"--record", ""}).error, "");
    // --headless is accepted beside --replay, so the refusals above come from the options paired
    // with it and not from --replay itself.
    EXPECT_EQ(
        ParseCommandLine(std::vector<std::string_view>{"--replay", "r.json", "--headless"}).error,
        "");
}

} // namespace
} // namespace zt::app
