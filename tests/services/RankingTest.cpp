// The games-service reports of a game over, against a recording service and against the
// desktop's own local service and its record.

#include "services/Ranking.h"

#include "persistence/ConfigDataController.h"
#include "persistence/RankingDataController.h"
#include "persistence/SaveFileKey.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/SystemTime.h"
#include "screens/LocalGamesService.h"
#include "services/AchievementInfo.h"
#include "services/SceneParameter.h"
#include "support/LogCapture.h"
#include "support/RecordingGamesService.h"
#include "support/TemporaryDataFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

using Report = RecordingGamesService::Report;
// The play mode as the integer the score record takes; the leaderboard ids take the enum value
// itself.
constexpr auto Hard = ToInt(PlayTypeMode::MovesHard);

// Gives each test an empty data folder, a signed-in player and no ranking record left from before.
// The config and score controllers are members built on that folder, and the tests hand them to
// Ranking explicitly.
class GameOverReports : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is set before the reset, so that a ranking record made afterwards belongs to
        // this test's folder.
        platform::SetDataFolder(folder.Path());
        RankingDataController::ResetInstance();
        SceneParameter::Instance().Reset();
        // Reports are dropped while this flag is off, so the tests start with it on.
        SceneParameter::Instance().IsLoginInGameCenter(true);
    }
    void TearDown() override {
        // The scene parameters and the ranking record are shared by the whole process. They are
        // reset here, while the temporary folder still exists, so that nothing leaks into the next
        // test.
        SceneParameter::Instance().Reset();
        RankingDataController::ResetInstance();
    }
    // Must stay above the two controllers: members are built in the order of declaration, and both
    // take the folder's path when they are built.
    TemporaryDataFolder folder;
    ConfigDataController config{folder.Path(), std::string(SaveFileKey())};
    ScoreDataController scores{folder.Path(), std::string(SaveFileKey())};
};

TEST_F(GameOverReports, EveryEarnedAchievementOfTheThirtyIsReportedOnceInOrder) {
    // Declaring the recording service is enough for Ranking to reach it; the tests that use it
    // make no SetGamesService call.
    RecordingGamesService games;
    // The achievements are earned out of order, yet the reports must come by index: 0, 5, 29. The
    // indexes 30 and 59 lie past the range that is reported.
    for (const std::int32_t index : {29, 0, 5, 30, 59}) {
        config.SetAchievements(index);
    }
    // Already sent, so index 3 must be missing from the reports.
    config.Data.Achieve[3] = ToInt(AchievementInfo::Status::Sent);
    Ranking::ReportEarnedAchievements(config);
    EXPECT_EQ(games.achievements,
              (std::vector<Report>{
                  {"combo_1", 100.0}, {"combo_6", 100.0}, {"level_time_mode_100", 100.0}}));
    // Clear means earned but not yet reported. After the call no entry in the range may still hold
    // it, or it would be sent again.
    for (std::int32_t i = 0; i < AchievementInfo::Count; ++i) {
        EXPECT_NE(config.Data.Achieve[static_cast<std::size_t>(i)],
                  ToInt(AchievementInfo::Status::Clear))
            << i;
    }
    // The entries past the thirty are never reported.
    EXPECT_EQ(config.Data.Achieve[30], ToInt(AchievementInfo::Status::Clear));
    EXPECT_EQ(config.Data.Achieve[59], ToInt(AchievementInfo::Status::Clear));

    Ranking::ReportEarnedAchievements(config);
    EXPECT_EQ(games.achievements.size(), 3u) << "a reported achievement goes once";
}

TEST_F(GameOverReports, AnUnreportedBestGoesAsScoreThenLevelAndIsThenReported) {
    RecordingGamesService games;
    scores.SetData(Hard, 6985, 4);
    // One call sends two reports, the score 6985 and then the level 4, each to its own board, and
    // one sent mark covers both.
    Ranking::ReportBestScore(scores, Hard);
    EXPECT_EQ(games.scores,
              (std::vector<Report>{{LeaderboardScoreId(PlayTypeMode::MovesHard), 6985.0},
                                   {LeaderboardLevelId(PlayTypeMode::MovesHard), 4.0}}));
    EXPECT_TRUE(scores.IsSentData(Hard));

    scores.SetData(Hard, 100, 9); // a better level alone stays reported
    // 100 does not beat 6985, so SetData leaves the sent mark in place although level 9 beats 4,
    // and the count stays at two.
    Ranking::ReportBestScore(scores, Hard);
    EXPECT_EQ(games.scores.size(), 2u);
}

TEST_F(GameOverReports, WithoutSignInOrConnectionNothingIsReportedOrMarked) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in, service unreachable" : "not signed in");
        RecordingGamesService games;
        // Exactly one condition fails in each pass: first the player is signed out while the
        // service is reachable, then signed in while it is not. Each must block the reports by
        // itself.
        games.reachable = !signedIn;
        SceneParameter::Instance().IsLoginInGameCenter(signedIn);
        config.SetAchievements(7);
        scores.SetData(Hard, 50, 2);
        Ranking::ReportBestScore(scores, Hard);
        Ranking::ReportEarnedAchievements(config);
        EXPECT_TRUE(games.scores.empty());
        EXPECT_TRUE(games.achievements.empty());
        // What could not be sent keeps its unreported state, so a later call can still send it.
        EXPECT_FALSE(scores.IsSentData(Hard));
        EXPECT_EQ(config.Data.Achieve[7], ToInt(AchievementInfo::Status::Clear));
    }
}

TEST_F(GameOverReports, ReportsWithoutACallbackLogTheirOutcome) {
    RecordingGamesService games;
    LogCapture log;
    Ranking::ReportGameOverData(PlayTypeMode::Time, 10, 2);
    Ranking::ReportGameOverData(PlayTypeMode::None, 10, 2); // no board: nothing at all
    Ranking::ReportProgress("combo_2", 100.0f);
    Ranking::Auth();
    // The whole log is compared, so an extra line fails too. The Time report gives two lines, one
    // for the score and one for the level, None gives none, and the achievement and the sign-in
    // give one each.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Success to send score", "Success to send score",
                                        "Success to send achievement:combo_2", "Auth Success"}));
    EXPECT_EQ(games.scores.size(), 2u);
}

TEST_F(GameOverReports, TheLocalServiceKeepsWhatAGameOverReportsOnceSignedIn) {
    LocalGamesService local;
    SetGamesService(&local);
    config.SetAchievements(0);
    scores.SetData(Hard, 700, 3);

    // Before the sign-in there is nowhere to keep a report.
    Ranking::ReportProgress("combo_1", 100.0f, [](bool ok) { EXPECT_FALSE(ok); });
    // The callback writes to this local, and the check right after Auth relies on the local
    // service answering before the call returns.
    bool signedIn = false;
    Ranking::Auth([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(signedIn);

    // Read before the reports, as a lower bound for the stored dates; an exact match would fail
    // whenever the clock ticks in between.
    const std::int64_t before = platform::SystemTime::Now();
    Ranking::ReportBestScore(scores, Hard);
    Ranking::ReportEarnedAchievements(config);
    // The service is a local of this test, so it is taken out of use before it goes out of scope.
    SetGamesService(nullptr);

    // What was kept is on disk: a fresh controller reads it back.
    RankingDataController stored(folder.Path(), std::string(SaveFileKey()));
    ASSERT_TRUE(stored.LoadData());
    const auto top = stored.Top(LeaderboardScoreId(PlayTypeMode::MovesHard), 10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].Value, 700);
    EXPECT_GE(top[0].Date, before);
    EXPECT_EQ(stored.Top(LeaderboardLevelId(PlayTypeMode::MovesHard), 10)[0].Value, 3);
    ASSERT_TRUE(stored.UnlockDate("combo_1").has_value());
    EXPECT_GE(*stored.UnlockDate("combo_1"), before);
    // Never earned, so it has no date; asking for it gives an empty optional.
    EXPECT_FALSE(stored.UnlockDate("combo_2").has_value());
}

TEST_F(GameOverReports, TheLocalSignInFailsWhenItsRecordCanBeNeitherReadNorWritten) {
    // A data folder below a plain file can never be made.
    std::ofstream(folder.File("plain")) << "not a folder";
    // The data folder is now the plain file itself. The reset makes the sign-in build its record
    // for this path instead of reusing an earlier one.
    platform::SetDataFolder(folder.File("plain"));
    RankingDataController::ResetInstance();
    LocalGamesService local;
    LogCapture log;
    // Starts as true, so the test also fails if the callback is never run.
    bool answer = true;
    local.SignIn([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
}

// A ranking file too large to read says so in its own line; the sign-in adds none and fails, so
// nothing is marked reported and nothing is written over the file.
TEST_F(GameOverReports, TheLocalSignInFailsInOneLineOverARankingTooLargeToRead) {
    const std::string large(RankingDataController::MaxFileBytes + 1, 'x');
    ASSERT_TRUE(platform::WriteFileAtomic(folder.File("ranking.dat"), large));
    LocalGamesService local;
    LogCapture log;
    bool answer = true;
    local.SignIn([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(platform::ReadFileBytes(folder.File("ranking.dat")), large);
    EXPECT_FALSE(platform::FileExists(folder.File("ranking_back.dat")));
}

} // namespace
} // namespace zt::test
