// An online game's replay, captured in memory as the game is played and sent in the outbox:
// the recorded finished time game (tests/app/replays/time-over.json) is played again as a
// player's live input, online (to a server that is not there, so the game waits in the
// outbox), and the replay the outbox holds is one the verifier proves, with the same end.

#include "ReplayRuns.h"
#include "app/CommandLine.h"
#include "persistence/FileAESCrypter.h"
#include "persistence/SaveFileKey.h"
#include "platform/Base64.h"
#include "platform/Deflate.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zt::app {
namespace {

engine::HeadlessScript scriptOf(const ReplayFile& replay) {
    engine::HeadlessScript script;
    for (const RecordedInput& entry : replay.inputs) {
        const engine::FrameInput& in = entry.input;
        for (const engine::TouchSample& sample : in.touches) {
            using Kind = engine::TouchSample::Kind;
            sample.kind == Kind::Down   ? script.TouchDown(entry.frame, sample.position)
            : sample.kind == Kind::Move ? script.TouchMove(entry.frame, sample.position)
                                        : script.TouchUp(entry.frame, sample.position);
        }
        if (in.backKeyDown) {
            script.BackKey(entry.frame);
        }
        for (engine::Key key : in.keysDown) {
            script.KeyDown(entry.frame, key);
        }
        for (engine::AppEvent event : in.events) {
            script.AppEvent(entry.frame, event);
        }
    }
    return script;
}

TEST(GameCapture, AnOnlineGamesReplayInTheOutboxIsOneTheVerifierProves) {
    const std::string recordedText =
        platform::ReadFileBytes(std::string(ZT_TEST_REPLAYS_DIR) + "/time-over.json").value_or("");
    std::string error;
    const std::optional<ReplayFile> recorded = ParseReplayFile(recordedText, error);
    ASSERT_TRUE(recorded) << error;

    test::TemporaryDataFolder folder;
    for (const auto& [name, text] : recorded->startRecords) {
        ASSERT_TRUE(FileAESCrypter::EncryptToFile(text, folder.File(name), SaveFileKey()));
    }
    Options live;
    live.headless = true;
    live.mode = recorded->mode;
    live.seed = recorded->seed;
    live.frames = static_cast<int>(recorded->frames) + 10;
    live.dataDir = folder.Path();
    live.server = "http://127.0.0.1:9"; // nothing listens: the game stays in the outbox
    const Outcome played = RunProgram(live, scriptOf(*recorded));
    ASSERT_EQ(played.code, 0) << played.err;

    std::string outboxText;
    ASSERT_EQ(FileAESCrypter::DecryptFromFile(outboxText, folder.File("outbox.dat"), SaveFileKey(),
                                              FileAESCrypter::MaxFileBytes),
              FileAESCrypter::Status::Exist);
    const platform::Json outbox =
        platform::ParseJsonText(outboxText, platform::FileJsonLimits, error)
            .value_or(platform::Json());
    platform::Json game;
    int scoreReports = 0;
    for (const platform::Json& entry : outbox.value("entries", outbox)) {
        if (entry.is_object() && entry.value("kind", -1) == 4) {
            game = entry["body"];
        }
        scoreReports += entry.is_object() && entry.value("kind", -1) == 0 ? 1 : 0;
    }
    // The game over's score report goes with its game, not on its own.
    EXPECT_EQ(scoreReports, 0);
    ASSERT_TRUE(game.is_object()) << outboxText.substr(0, 400);
    EXPECT_EQ(game["mode"], 2);
    EXPECT_EQ(game["seed"], recorded->seed);
    EXPECT_EQ(game["score"], recorded->end.game["score"]);
    EXPECT_EQ(game["level"], recorded->end.game["level"]);
    // The account's token is no record of the game: it never travels in a replay.
    platform::InflateProblem problem = platform::InflateProblem::None;
    const std::optional<std::string> stream =
        platform::FromBase64(game["replay"].get<std::string>());
    ASSERT_TRUE(stream);
    const std::optional<std::string> text = platform::Inflate(*stream, 8 << 20, problem);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("account.dat"), std::string::npos);
    EXPECT_EQ(text->find("outbox.dat"), std::string::npos);

    test::TemporaryDataFolder verifying;
    const std::string file = verifying.File("game.json");
    ASSERT_TRUE(platform::WriteFileAtomic(file, *text));
    const std::string_view args[] = {"--verify", file};
    const ParseResult parsed = ParseCommandLine(args);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const Outcome verified = RunProgram(parsed.options);
    ASSERT_EQ(verified.code, 0) << verified.err;
    const std::string line = verified.out.substr(verified.out.rfind("{"));
    const platform::Json proof =
        platform::ParseJsonText(line, platform::FileJsonLimits, error).value_or(platform::Json());
    EXPECT_EQ(proof.value("reproduced", false), true) << line;
    EXPECT_EQ(proof.value("fresh", false), true);
    EXPECT_EQ(proof.value("auto", true), false);
    EXPECT_EQ(proof.value("over", false), true);
    EXPECT_EQ(proof["score"], game["score"]);
    EXPECT_EQ(proof["seed"], game["seed"]);
}

} // namespace
} // namespace zt::app
