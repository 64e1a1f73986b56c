// A record's main file that is there but is not a readable file of the folder (a folder, a FIFO,
// a link of any kind, a device) is damage, as damaged bytes are: the backup takes over. And a
// backup is the last good state of a record, so it is never replaced by defaults that stood in
// for an unreadable main file while it is there.

#include "RecordFiles.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/ScoreDataController.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {
namespace {

using test::FileState;

enum class Entry { Folder, Fifo, LinkLoop, LinkToNothing, LinkToARecordOutside, DevZero };

struct UnreadableMain {
    const char* name;
    Entry entry;
};

class UnreadableMainFile : public ::testing::TestWithParam<UnreadableMain> {
protected:
    // Puts the entry at the main file's name. The link outside leads to a good record, which the
    // game must not take either: it would copy a file from anywhere into the folder.
    void makeEntry(const std::string& path, const std::string& outsideRecordJson) {
        platform::RemoveFile(path);
        const std::string outside = outside_.File("record.dat");
        switch (GetParam().entry) {
        case Entry::Folder:
            ASSERT_TRUE(platform::CreateFolder(path));
            break;
        case Entry::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Entry::LinkLoop:
            ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
            break;
        case Entry::LinkToNothing:
            ASSERT_EQ(::symlink(outside_.File("none").c_str(), path.c_str()), 0);
            break;
        case Entry::LinkToARecordOutside:
            ASSERT_TRUE(FileAESCrypter::EncryptToFile(outsideRecordJson, outside, test::kTestKey));
            ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
            break;
        case Entry::DevZero:
            ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
            break;
        }
    }
    bool mainIsAFolder() const { return GetParam().entry == Entry::Folder; }

    test::TemporaryDataFolder folder_;
    test::TemporaryDataFolder outside_;
};

// The worst case at a game over: the best scores' main file can be neither read nor written,
// the backup holds a far better best; the game's own lower score must not replace it.
TEST_P(UnreadableMainFile, ScoresComeFromTheBackupAndTheBackupKeepsItsBest) {
    ScoreDataController scores{folder_.Path(), std::string(test::kTestKey)};
    ScoreData good;
    good.Best[0] = 9999999;
    good.Level[0] = 40;
    ScoreData outside;
    outside.Best[0] = 1;
    test::PrepareFile(scores.FileBackUpPath, FileState::Good, platform::ToJsonText(ToJson(good)));
    makeEntry(scores.FilePath, platform::ToJsonText(ToJson(outside)));
    test::LogCapture log;
    EXPECT_TRUE(scores.LoadData());
    EXPECT_TRUE(log.Contains("ScoreData Backup Exist")) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(scores.Source(), RecordSource::BackUpFile);
    EXPECT_FALSE(scores.SetData(0, 2789, 3));
    (void)scores.SaveData();
    EXPECT_FALSE(scores.SaveBackUpData(0, 2789, 3));
    ScoreDataController next{folder_.Path(), std::string(test::kTestKey)};
    EXPECT_TRUE(next.LoadData());
    EXPECT_EQ(next.GetBestScore(0), 9999999);
    EXPECT_EQ(next.GetBestLevel(0), 40);
    EXPECT_EQ(*test::FileText(scores.FileBackUpPath), platform::ToJsonText(ToJson(good)));
    // Whatever was at the main file's name has been replaced by the backup's copy, unless
    // nothing can replace it (a folder).
    EXPECT_EQ(platform::FileExists(scores.FilePath), !mainIsAFolder());
}

TEST_P(UnreadableMainFile, SettingsComeFromTheBackup) {
    ConfigDataController config{folder_.Path(), std::string(test::kTestKey)};
    ConfigData good;
    good.Coin = 4321;
    ConfigData outside;
    outside.Coin = 1;
    test::PrepareFile(config.FileBackUpPath, FileState::Good, platform::ToJsonText(ToJson(good)));
    makeEntry(config.FilePath, platform::ToJsonText(ToJson(outside)));
    EXPECT_TRUE(config.LoadData());
    EXPECT_EQ(config.GetCoin(), 4321);
    EXPECT_TRUE(config.SaveBackUpData());
    EXPECT_EQ(*test::FileText(config.FileBackUpPath), platform::ToJsonText(ToJson(good)));
}

TEST_P(UnreadableMainFile, ASavedGameComesFromTheBackup) {
    GameDataController games{folder_.Path(), std::string(test::kTestKey)};
    GameData good;
    good.SceneId = 1;
    good.Score = 333;
    GameData outside;
    outside.SceneId = 1;
    outside.Score = 1;
    test::PrepareFile(games.FileBackUpPath, FileState::Good, platform::ToJsonText(ToJson(good)));
    makeEntry(games.FilePath, platform::ToJsonText(ToJson(outside)));
    EXPECT_TRUE(games.LoadData());
    EXPECT_EQ(games.Data.Score, 333);
}

// With neither file readable the record starts over, and the backup (which may be good and
// only unreadable now) stays as it is, also after the main file was written from the defaults
// and read back in the same run.
TEST_P(UnreadableMainFile, DefaultsNeverReplaceAnUnreadableBackup) {
    ScoreDataController scores{folder_.Path(), std::string(test::kTestKey)};
    makeEntry(scores.FilePath, "{}");
    ASSERT_EQ(::symlink(outside_.File("elsewhere.dat").c_str(), scores.FileBackUpPath.c_str()), 0);
    EXPECT_TRUE(scores.LoadData());
    EXPECT_EQ(scores.Source(), RecordSource::Unreadable);
    EXPECT_TRUE(scores.SetData(0, 2789, 3));
    test::LogCapture log;
    EXPECT_FALSE(scores.SaveBackUpData(0, 2789, 3));
    EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(std::filesystem::read_symlink(scores.FileBackUpPath), outside_.File("elsewhere.dat"));
    EXPECT_FALSE(platform::PathTaken(outside_.File("elsewhere.dat")));
    if (!mainIsAFolder()) {
        ASSERT_TRUE(scores.SaveData());
        EXPECT_TRUE(scores.LoadData());
        EXPECT_EQ(scores.Source(), RecordSource::Unreadable);
        EXPECT_FALSE(scores.SaveBackUpData(0, 2789, 3));
        EXPECT_TRUE(std::filesystem::is_symlink(scores.FileBackUpPath));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, UnreadableMainFile,
    ::testing::Values(UnreadableMain{"folder", Entry::Folder}, UnreadableMain{"fifo", Entry::Fifo},
                      UnreadableMain{"link_loop", Entry::LinkLoop},
                      UnreadableMain{"link_to_nothing", Entry::LinkToNothing},
                      UnreadableMain{"link_to_a_record_outside", Entry::LinkToARecordOutside},
                      UnreadableMain{"dev_zero", Entry::DevZero}),
    [](const ::testing::TestParamInfo<UnreadableMain>& info) { return info.param.name; });

// Damaged bytes with a damaged backup: the settings start over in memory and the damaged backup
// is kept; without any backup the defaults make a new one, as on a first start.
TEST(RecordLineage, ABackupIsWrittenFromDefaultsOnlyWhenThereIsNone) {
    test::TemporaryDataFolder folder;
    ConfigDataController config{folder.Path(), std::string(test::kTestKey)};
    const ConfigData record;
    test::PrepareRecordFiles(config, FileState::Damaged, record, FileState::Damaged, record);
    const std::optional<std::string> backupBefore = test::FileBytes(config.FileBackUpPath);
    EXPECT_TRUE(config.LoadData());
    EXPECT_FALSE(config.SaveBackUpData());
    EXPECT_EQ(test::FileBytes(config.FileBackUpPath), backupBefore);

    test::PrepareRecordFiles(config, FileState::Damaged, record, FileState::Missing, record);
    EXPECT_TRUE(config.LoadData());
    EXPECT_TRUE(config.SaveBackUpData());
    EXPECT_TRUE(test::FileText(config.FileBackUpPath));

    // A main file that is simply not there starts over and may write the backup.
    test::PrepareRecordFiles(config, FileState::Missing, record, FileState::Damaged, record);
    EXPECT_FALSE(config.LoadData());
    EXPECT_EQ(config.Source(), RecordSource::Absent);
    EXPECT_TRUE(config.SaveBackUpData());
}

} // namespace
} // namespace zt
