// What a replay may hold and what a recording takes from the data folder: every number of a
// replay is read within the range the game can have recorded, a replay built to exhaust the
// program is refused in one line, and a recording keeps odd record bytes exactly while it
// leaves links alone.

#include "GameProgram.h"
#include "ReplayRuns.h"
#include "app/ReplayRecordText.h"
#include "app/ReplaySession.h"
#include "persistence/FileAESCrypter.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

namespace zt::app {
namespace {

using platform::Json;
// The time game's recording: it still carries a touch on every input, which the cases change.

std::string recordedReplay() {
    return *platform::ReadFileBytes(std::string(ZT_TEST_REPLAYS_DIR) + "/time.json");
}

TEST(ReplayBounds, EveryNumberIsReadWithinItsRange) {
    const Json good = *platform::ParseJsonText(recordedReplay(), platform::ReplayJsonLimits);
    const auto int64Max = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* what;
        std::function<void(Json&)> change;
        bool accepted;
    } cases[] = {
        {"the recording as it is", [](Json&) {}, true},
        {"the clock at 1970", [](Json& j) { j["clockStart"] = 0; }, true},
        {"the clock at the end of 9999", [](Json& j) { j["clockStart"] = 253402300799; }, true},
        {"the clock past 9999", [](Json& j) { j["clockStart"] = 253402300800; }, false},
        {"the clock at the 64-bit maximum", [&](Json& j) { j["clockStart"] = int64Max; }, false},
        {"the clock before 1970", [](Json& j) { j["clockStart"] = -1; }, false},
        {"a fraction of a clock", [](Json& j) { j["clockStart"] = 1.5; }, false},
        {"the largest seed", [](Json& j) { j["seed"] = ~std::uint64_t{0}; }, true},
        {"a negative seed", [](Json& j) { j["seed"] = -1; }, false},
        {"a seed past 64 bits", [](Json& j) { j["seed"] = 1.9e19; }, false},
        {"the most frames an int counts", [](Json& j) { j["frames"] = 2147483647; }, true},
        {"frames past an int", [](Json& j) { j["frames"] = 2147483648LL; }, false},
        {"a negative frame count", [](Json& j) { j["frames"] = -1; }, false},
        {"no frames", [](Json& j) { j.erase("frames"); }, false},
        {"a number for a flag", [](Json& j) { j["auto"] = 1; }, false},
        {"the largest screen",
         [](Json& j) {
             j["screens"] = {{0, 8192, 8192}};
         },
         true},
        {"a width that an int would cut to 450",
         [](Json& j) {
             j["screens"] = {{0, 4294967746LL, 800}};
         },
         false},
        {"an empty screen",
         [](Json& j) {
             j["screens"] = {{0, 0, 800}};
         },
         false},
        {"a screen at a frame past an int",
         [](Json& j) {
             j["screens"] = {{2147483648LL, 450, 800}};
         },
         false},
        {"a one-second frame", [](Json& j) { j["frameTimes"][0][1] = 1.0; }, true},
        {"a frame of 1e30 seconds", [](Json& j) { j["frameTimes"][0][1] = 1e30; }, false},
        {"a frame back in time", [](Json& j) { j["frameTimes"][0][1] = -0.04; }, false},
        {"a run of frames past an int", [](Json& j) { j["frameTimes"][0][0] = 2147483648LL; },
         false},
        {"a touch far off the screen", [](Json& j) { j["inputs"][0]["touch"][0] = 65536.0; }, true},
        {"a touch past a float", [](Json& j) { j["inputs"][0]["touch"][0] = 1e39; }, false},
        {"a touch past the bound", [](Json& j) { j["inputs"][0]["touch"][1] = -65537.0; }, false},
        {"an input at a frame past an int", [](Json& j) { j["inputs"][0]["frame"] = 2147483648LL; },
         false},
        {"a text for a flag of an input", [](Json& j) { j["inputs"][0]["down"] = "yes"; }, false},
        {"samples of the current format",
         [](Json& j) {
             j["format"] = ReplayFile::kFormat;
             j["inputs"] = {{{"frame", 3}, {"touches", {{"down", 1.5, 2}, {"up", 65536.0, 0}}}}};
         },
         true},
        {"a sample of an unknown kind",
         [](Json& j) {
             j["format"] = ReplayFile::kFormat;
             j["inputs"] = {{{"frame", 3}, {"touches", {{"hover", 1, 2}}}}};
         },
         false},
        {"a sample past the bound",
         [](Json& j) {
             j["format"] = ReplayFile::kFormat;
             j["inputs"] = {{{"frame", 3}, {"touches", {{"move", 1, -65537.0}}}}};
         },
         false},
        {"a sample without its point",
         [](Json& j) {
             j["format"] = ReplayFile::kFormat;
             j["inputs"] = {{{"frame", 3}, {"touches", {{"down", 1}}}}};
         },
         false},
        {"a format yet to come", [](Json& j) { j["format"] = ReplayFile::kFormat + 1; }, false},
        {"a marked record that is not base64",
         [](Json& j) { j["startRecords"]["x.json"] = "base64:%%%%"; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json edited = good;
        c.change(edited);
        std::string error;
        const std::optional<ReplayFile> replay =
            ParseReplayFile(platform::ToJsonText(edited), error);
        EXPECT_EQ(replay.has_value(), c.accepted) << error;
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
}

// Any bytes go into a replay and come back the same: JSON as JSON, text as text, and bytes
// that are not UTF-8 (or text that looks like the marker) as base64.
TEST(ReplayBounds, RecordTextsComeBackByteForByte) {
    const std::string noUtf8 = "ab\xff\xfe\xc0\x80{\"x\":1}";
    for (const std::string& text :
         {std::string("{\"a\":[1,2]}"), std::string("plain text"), std::string("\"a JSON string\""),
          std::string("base64:abc"), noUtf8, std::string("\xed\xa0\x80"), std::string()}) {
        SCOPED_TRACE(text);
        const Json kept = RecordTextJson(text);
        EXPECT_NO_THROW((void)kept.dump()) << "a JSON string holds UTF-8 only";
        EXPECT_EQ(RecordTextOf(kept), text);
    }
    EXPECT_TRUE(IsUtf8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"));
    for (const char* bad : {"\xff", "\xc3", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        EXPECT_FALSE(IsUtf8(bad)) << bad;
    }
}

// A replay nested a hundred thousand levels deep or with a hundred thousand keys in one object
// once crashed the program or held it for seconds; now the real program refuses it in one line.
TEST(ReplayBounds, TheProgramRefusesADeepOrAWideReplayInOneLine) {
    test::TemporaryDataFolder files;
    std::string wide = "{\"format\":1,\"end\":{";
    for (int i = 0; i < 100000; ++i) {
        wide += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    }
    wide += "}}";
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"deep.json", std::string(100000, '[') + std::string(100000, ']'),
         "nests deeper than 32 levels"},
        {"wide.json", wide, "holds an object of more than 1024 keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::WriteFileAtomic(files.File(c.name), c.text));
        const test::GameRun run =
            test::RunGame({"--headless", "--replay", files.File(c.name)}, std::chrono::seconds(30));
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// A recording once aborted, and was lost, on a record that is not UTF-8, and copied whatever a
// linked record pointed at into the replay.
TEST(ReplayBounds, ARecordingKeepsOddBytesExactlyAndLeavesLinksOut) {
    test::TemporaryDataFolder files;
    const std::string folder = files.File("data");
    ASSERT_TRUE(platform::CreateFolder(folder));
    PrepareFolder(folder);
    const std::string plain = "ab\xff\xfe{\"x\":1}";
    const std::string decrypted = "{\"Score\":\"\xc0\xff\"}";
    ASSERT_TRUE(platform::WriteFileAtomic(folder + "/notes.json", plain));
    ASSERT_TRUE(FileAESCrypter::EncryptToFile(decrypted, folder + "/score.dat", SaveFileKey()));
    ASSERT_TRUE(platform::WriteFileAtomic(files.File("secret.json"), "{\"secret\":1}"));
    std::filesystem::create_symlink(files.File("secret.json"), folder + "/linked.json");

    Options record;
    record.headless = true;
    record.mode = ModeOption::MovesEasy;
    record.autoPlay = true;
    record.seed = 5;
    record.frames = 200;
    record.dataDir = folder;
    record.record = files.File("odd.json");
    test::LogCapture log;
    const Outcome recorded = RunProgram(record);
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    EXPECT_TRUE(log.Contains("linked.json is a symbolic link, which is not followed; it is left "
                             "out of the recording"));

    const std::string text = *platform::ReadFileBytes(*record.record);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    const std::optional<ReplayFile> file = ReadReplay(*record.record);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->startRecords.at("notes.json"), plain);
    EXPECT_EQ(file->startRecords.at("score.dat"), decrypted);
    EXPECT_FALSE(file->startRecords.contains("linked.json"));

    Options replay;
    replay.headless = true;
    replay.replay = record.record;
    const Outcome replayed = RunProgram(replay);
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("reproduced the recorded game"), std::string::npos)
        << replayed.out << replayed.err;
}

// What stands in the data folder in a record's place is read as the game reads its records, so a
// FIFO cannot hold the recording nor a huge file take its memory; each is left out in one line.
TEST(ReplayBounds, ARecordThatIsNoRegularFileWithinTheBoundIsLeftOut) {
    test::TemporaryDataFolder folder;
    ASSERT_TRUE(platform::WriteFileAtomic(folder.File("good.json"), "{\"a\":1}"));
    ASSERT_EQ(::mkfifo(folder.File("pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("folder.json"));
    std::filesystem::create_symlink("/dev/zero", folder.File("zero.dat"));
    ASSERT_TRUE(platform::WriteFileAtomic(folder.File("huge.dat"), ""));
    std::filesystem::resize_file(folder.File("huge.dat"), FileAESCrypter::MaxFileBytes + 1);
    const struct {
        const char* file;
        const char* says;
    } leftOut[] = {
        {"pipe.json", "is a FIFO, not a file"},
        {"folder.json", "is a folder, not a file"},
        {"zero.dat", "is a symbolic link, which is not followed"},
        {"huge.dat", "is larger than 1048576 bytes"},
    };

    std::vector<std::string> lines;
    const std::map<std::string, std::string> records = ReadRecordFiles(folder.Path(), &lines);
    EXPECT_EQ(records, (std::map<std::string, std::string>{{"good.json", "{\"a\":1}"}}));
    EXPECT_EQ(lines.size(), std::size(leftOut));
    for (const auto& c : leftOut) {
        const std::string line =
            "Replay: " + folder.File(c.file) + " " + c.says + "; it is left out of the recording";
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

} // namespace
} // namespace zt::app
