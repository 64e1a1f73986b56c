#include "RecordFiles.h"
#include "persistence/ScoreDataController.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::FileState;

// The folder comes before the controller, which needs its path on construction and must be gone
// before the folder is.
class ScoreDataTest : public ::testing::Test {
protected:
    test::TemporaryDataFolder folder_;
    ScoreDataController scores_{folder_.Path(), std::string(test::kTestKey)};
};

TEST_F(ScoreDataTest, ClearedRecordAndItsJsonText) {
    EXPECT_EQ(scores_.FilePath, folder_.File("score.dat"));
    EXPECT_EQ(scores_.FileBackUpPath, folder_.File("score_back.dat"));
    // Twenty entries, one for each index from 0 to 19. In a cleared record the flags are true,
    // since there is no score waiting to be reported.
    const std::string zeros = "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";
    EXPECT_EQ(platform::ToJsonText(ToJson(scores_.Data)),
              "{\"Best\":" + zeros + ",\"Level\":" + zeros +
                  ",\"IsSent\":[true,true,true,true,true,true,true,true,true,true,true,true,"
                  "true,true,true,true,true,true,true,true]}");
}

TEST_F(ScoreDataTest, UpdateRule) {
    EXPECT_FALSE(scores_.LoadData()); // first game over ever: no files
    EXPECT_TRUE(scores_.SetData(0, 120, 3));
    EXPECT_EQ(scores_.GetBestScore(0), 120);
    EXPECT_EQ(scores_.GetBestLevel(0), 3);
    // Index 1 was not touched, so it keeps the cleared values; a write to the wrong entry would
    // show here.
    EXPECT_EQ(scores_.GetBestScore(1), 0);
    EXPECT_FALSE(scores_.IsSentData(0));
    EXPECT_TRUE(scores_.IsSentData(1));

    // The new best above cleared the flag. It has to be set again first, or the next checks could
    // not tell whether SetData had left it alone.
    scores_.SentData(0);
    EXPECT_FALSE(scores_.SetData(0, 120, 3)); // an equal score is no new best
    EXPECT_TRUE(scores_.IsSentData(0));
    // Score and level are kept as separate maxima: 50 does not beat 120, but 7 beats 3. The result
    // and the flag follow the score alone.
    EXPECT_FALSE(scores_.SetData(0, 50, 7)); // a better level alone stays reported
    EXPECT_EQ(scores_.GetBestScore(0), 120);
    EXPECT_EQ(scores_.GetBestLevel(0), 7);
    EXPECT_TRUE(scores_.IsSentData(0));
    // One point more is enough for a new best and clears the flag, while level 1 does not lower
    // the 7 already held.
    EXPECT_TRUE(scores_.SetData(0, 121, 1));
    EXPECT_EQ(scores_.GetBestLevel(0), 7);
    EXPECT_FALSE(scores_.IsSentData(0));
}

TEST_F(ScoreDataTest, AnUnknownWayOfPlayingChangesNothing) {
    test::LogCapture log;
    const ScoreData before = scores_.Data;
    // -1 and 20 are the nearest indexes outside 0 to 19. Both must be refused before they reach
    // the arrays, and a getter answers 0 for them.
    EXPECT_FALSE(scores_.SetData(-1, 500, 5));
    EXPECT_FALSE(scores_.SetData(20, 500, 5));
    scores_.SentData(20);
    EXPECT_EQ(scores_.GetBestScore(-1), 0);
    EXPECT_EQ(scores_.Data, before);
    EXPECT_TRUE(log.Contains("ScoreData SetData index out of range: -1"));
}

TEST_F(ScoreDataTest, SaveAndBackUpRoundTrip) {
    scores_.SetData(2, 900, 4);
    ASSERT_TRUE(scores_.SaveData());
    // The result tells of a new best, not of the write: it is false here, yet the backup must hold
    // the same text as the main file.
    EXPECT_FALSE(scores_.SaveBackUpData(2, 900, 4)); // same values again: no new best
    EXPECT_EQ(test::FileText(scores_.FilePath), test::FileText(scores_.FileBackUpPath));

    ScoreDataController reloaded(folder_.Path(), std::string(test::kTestKey));
    EXPECT_TRUE(reloaded.LoadData());
    EXPECT_EQ(reloaded.Data, scores_.Data);
}

TEST_F(ScoreDataTest, RemoveFileDeletesOnlyTheMainFileAndLogsIt) {
    ASSERT_TRUE(scores_.SaveData());
    ASSERT_TRUE(scores_.SaveBackUpData(0, 1, 1));
    test::LogCapture log;
    scores_.RemoveFile();
    EXPECT_FALSE(platform::FileExists(scores_.FilePath));
    EXPECT_TRUE(platform::FileExists(scores_.FileBackUpPath));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Remove File:" + scores_.FilePath});
}

TEST_F(ScoreDataTest, RecoveryMatrix) {
    enum class Holds { Main, Backup, Cleared };
    enum class MainAfter { Unchanged, CopyOfBackup };
    struct Case {
        FileState main;
        FileState backup;
        // In this table LoadData returns true whenever a main file was present, even if neither
        // file could be read and the record ends up cleared. False means that there was no main
        // file.
        bool loaded;
        Holds holds;
        MainAfter mainAfter;
        std::vector<std::string> log;
    };
    const std::vector<std::string> recovered = {
        "ScoreData Backup Exist", "ScoreData RecoveryFromBackUp", "ScoreData Recovery"};
    // A missing main file is not recovered even from a good backup, unlike in the ranking record.
    // It counts as a first game, logs nothing and stays missing.
    const Case cases[] = {
        {FileState::Good, FileState::Good, true, Holds::Main, MainAfter::Unchanged, {}},
        {FileState::Good, FileState::Missing, true, Holds::Main, MainAfter::Unchanged, {}},
        {FileState::Good, FileState::Damaged, true, Holds::Main, MainAfter::Unchanged, {}},
        {FileState::Missing, FileState::Good, false, Holds::Cleared, MainAfter::Unchanged, {}},
        {FileState::Missing, FileState::Missing, false, Holds::Cleared, MainAfter::Unchanged, {}},
        {FileState::Missing, FileState::Damaged, false, Holds::Cleared, MainAfter::Unchanged, {}},
        {FileState::Damaged, FileState::Good, true, Holds::Backup, MainAfter::CopyOfBackup,
         recovered},
        {FileState::Damaged,
         FileState::Missing,
         true,
         Holds::Cleared,
         MainAfter::Unchanged,
         {"ScoreData Backup Not Exist"}},
        {FileState::Damaged,
         FileState::Damaged,
         true,
         Holds::Cleared,
         MainAfter::Unchanged,
         {"ScoreData Backup Crash"}},
    };
    // The records differ in index as well as value, and the backup also has a cleared flag, so a
    // recovery that brought back the scores alone would fail.
    ScoreData mainRecord;
    mainRecord.Best[0] = 111;
    ScoreData backupRecord;
    backupRecord.Best[1] = 222;
    backupRecord.IsSent[1] = false;
    for (const Case& c : cases) {
        const auto [name, mainBefore, backupBefore] =
            test::PrepareRecordFiles(scores_, c.main, mainRecord, c.backup, backupRecord);
        // Whatever an earlier game left in memory must not survive a load.
        scores_.Data.Best[5] = 555;

        // Created after the files are laid out and anew for each case, so the lines compared
        // belong to this one load.
        test::LogCapture log;
        EXPECT_EQ(scores_.LoadData(), c.loaded) << name;
        const ScoreData expected = c.holds == Holds::Main     ? mainRecord
                                   : c.holds == Holds::Backup ? backupRecord
                                                              : ScoreData{};
        EXPECT_EQ(scores_.Data, expected) << name;
        EXPECT_EQ(log.Lines(), c.log) << name;
        EXPECT_EQ(test::FileBytes(scores_.FilePath),
                  c.mainAfter == MainAfter::Unchanged ? mainBefore : backupBefore)
            << name;
        EXPECT_EQ(test::FileBytes(scores_.FileBackUpPath), backupBefore) << name;
    }
}

} // namespace
} // namespace zt
