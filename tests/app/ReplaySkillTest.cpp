// A recording of automatic play by a skill other than perfect keeps the skill, and its replay
// plays it again: the skill's choices, waits and pace come out the same.

#include "ReplayRuns.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace zt::app {
namespace {

TEST(ReplaySkill, AnAutomaticGameOfANoviceReplaysAsRecorded) {
    test::TemporaryDataFolder files;
    const std::string folder = files.File("novice");
    ASSERT_TRUE(platform::CreateFolder(folder));
    PrepareFolder(folder);
    Options record;
    record.headless = true;
    record.mode = ModeOption::MovesEasy;
    record.autoPlay = true;
    record.skill = Skill::Novice;
    record.seed = 5;
    record.frames = 1500;
    record.dataDir = folder;
    record.record = files.File("novice.json");
    const Outcome recorded = RunProgram(record);
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    const std::optional<ReplayFile> file = ReadReplay(*record.record);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->skill, Skill::Novice);

    Options replay;
    replay.headless = true;
    replay.replay = record.record;
    const Outcome replayed = RunProgram(replay);
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("reproduced the recorded game"), std::string::npos)
        << replayed.out << replayed.err;
}

} // namespace
} // namespace zt::app
