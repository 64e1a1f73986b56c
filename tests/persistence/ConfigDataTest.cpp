#include "RecordFiles.h"
#include "persistence/ConfigDataController.h"
#include "platform/SystemTime.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <limits>

namespace zt {
namespace {

using test::FileState;

// A cleared record is stamped with the time it was cleared; compare everything else.
bool isCleared(ConfigData data) {
    ConfigData cleared;
    // data is a copy, so the caller's record keeps its own time.
    data.TimeInit = cleared.TimeInit;
    return data == cleared;
}

class ConfigDataTest : public ::testing::Test {
protected:
    test::TemporaryDataFolder folder_;
    // Has to stay below folder_: members are initialised in order of declaration, and this one
    // needs the folder's path.
    ConfigDataController config_{folder_.Path(), std::string(test::kTestKey)};
};

TEST_F(ConfigDataTest, DefaultsAndTheirJsonTextInDeclarationOrder) {
    const std::int64_t before = platform::SystemTime::Now();
    ConfigData data;
    EXPECT_GE(data.TimeInit, before);
    // The clock may tick between the two readings, so a little slack is allowed.
    EXPECT_LE(data.TimeInit, before + 2);
    data.TimeInit = 1700000000;
    // Builds a JSON list of equal values: repeat("0", 3) gives "[0,0,0]".
    auto repeat = [](const char* value, int times) {
        std::string list = "[";
        for (int i = 0; i < times; ++i) {
            list += (i ? "," : "");
            list += value;
        }
        return list + "]";
    };
    // The order of the keys is part of what is checked. Tutorial has 20 entries, five of 0 and
    // fifteen of -1: substr(1) drops the opening bracket of the second list so that it continues
    // the first.
    EXPECT_EQ(platform::ToJsonText(ToJson(data)),
              "{\"Ver\":0,\"IsOnSfx\":1,\"IsOnBgm\":1,\"VolumeSfx\":-15.0,\"VolumeBgm\":-15.0,"
              "\"LangId\":-1,\"SkinId\":0,\"Coin\":0,\"TimeInit\":1700000000,\"TimeLastPlay\":0,"
              "\"TimeLastMenu\":0,\"Sign\":1,\"CountPlay\":" +
                  repeat("0", 10) + ",\"Tutorial\":[0,0,0,0,0," + repeat("-1", 15).substr(1) +
                  ",\"Reserve\":" + repeat("0", 20) + ",\"Achieve\":" + repeat("-1", 60) + "}");
    EXPECT_EQ(config_.FilePath, folder_.File("config.dat"));
    EXPECT_EQ(config_.FileBackUpPath, folder_.File("config_back.dat"));
}

TEST_F(ConfigDataTest, SavedRecordReadsBackExactly) {
    config_.SetCoin(250);
    config_.SetVolumeSfx(-42.5f);
    // 0.1 has no exact float form, so this shows that the text keeps enough digits to give the
    // same float back.
    config_.SetVolumeBgm(0.1f);
    config_.SetLangId(7);
    config_.Data.TimeLastMenu = 4102444800LL; // past 2038
    config_.SetAchievements(59);
    ASSERT_TRUE(config_.SaveData());
    // A second controller with the same folder and key can know these values only from the file.
    ConfigDataController reloaded(folder_.Path(), std::string(test::kTestKey));
    ASSERT_TRUE(reloaded.LoadData());
    EXPECT_EQ(reloaded.Data, config_.Data);
}

TEST_F(ConfigDataTest, FieldsOfTheWrongTypeOrRangeMakeTheRecordUnreadable) {
    const ConfigData whole;
    // Each row spoils one value of an otherwise good record, and that alone must refuse the whole
    // of it. 2147483648 is one more than a 32-bit integer holds, 1e40 is too large for a float and
    // 1e30 for a 64-bit integer; the switches take only 0 and 1, and a list of three is too short
    // for CountPlay.
    const struct {
        const char* key;
        const char* value;
    } refused[] = {
        {"Coin", "\"12\""},       {"Coin", "2147483648"}, {"Coin", "1.5"},
        {"IsOnSfx", "2"},         {"IsOnBgm", "-1"},      {"VolumeSfx", "1e40"},
        {"VolumeBgm", "\"-15\""}, {"TimeInit", "1e30"},   {"Sign", "true"},
        {"CountPlay", "[1,2,3]"}, {"Achieve", "null"},    {"Tutorial", "{}"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(FileAESCrypter::ParseRecord<ConfigData>(test::TextWith(whole, c.key, c.value)))
            << c.key << " " << c.value;
    }
    EXPECT_FALSE(FileAESCrypter::ParseRecord<ConfigData>("[]"));
    platform::Json json = ToJson(whole);
    // Reading checks type and range, not sense: a negative coin count passes here although
    // RemoveCoin stops at zero. A whole number will do for a float field, and an unknown key is
    // ignored.
    json["Coin"] = -3;
    json["VolumeSfx"] = -80;
    json["TimeInit"] = std::numeric_limits<std::int64_t>::min();
    json["Unknown"] = platform::Json::array({"x"});
    const auto accepted = FileAESCrypter::ParseRecord<ConfigData>(platform::ToJsonText(json));
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->Coin, -3);
    EXPECT_EQ(accepted->VolumeSfx, -80.0f);
    EXPECT_EQ(accepted->TimeInit, std::numeric_limits<std::int64_t>::min());
}

TEST_F(ConfigDataTest, RecoveryMatrix) {
    // Which record Data equals after the load.
    enum class Holds { Main, Backup, Cleared };
    // What the load did to the main file; the backup must be unchanged in every case.
    enum class MainAfter { Unchanged, CopyOfBackup, Defaults };
    struct Case {
        FileState main;
        FileState backup;
        bool loaded;
        Holds holds;
        MainAfter mainAfter;
    };
    // The backup is consulted only when the main file exists but is damaged. With the main file
    // missing, LoadData returns false and clears the record even if the backup is good. With a
    // damaged main file it returns true whatever the backup holds: a good backup is copied over
    // the main file, a missing one leads to defaults being written, and a damaged one leaves both
    // files as they were.
    const Case cases[] = {
        {FileState::Good, FileState::Good, true, Holds::Main, MainAfter::Unchanged},
        {FileState::Good, FileState::Missing, true, Holds::Main, MainAfter::Unchanged},
        {FileState::Good, FileState::Damaged, true, Holds::Main, MainAfter::Unchanged},
        {FileState::Missing, FileState::Good, false, Holds::Cleared, MainAfter::Unchanged},
        {FileState::Missing, FileState::Missing, false, Holds::Cleared, MainAfter::Unchanged},
        {FileState::Missing, FileState::Damaged, false, Holds::Cleared, MainAfter::Unchanged},
        {FileState::Damaged, FileState::Good, true, Holds::Backup, MainAfter::CopyOfBackup},
        {FileState::Damaged, FileState::Missing, true, Holds::Cleared, MainAfter::Defaults},
        {FileState::Damaged, FileState::Damaged, true, Holds::Cleared, MainAfter::Unchanged},
    };
    ConfigData mainRecord;
    // The coin counts 111, 222 and 999 tell the main record, the backup and the leftover apart.
    mainRecord.Coin = 111;
    ConfigData backupRecord;
    backupRecord.Coin = 222;
    backupRecord.LangId = 3;
    for (const Case& c : cases) {
        const auto [name, mainBefore, backupBefore] =
            test::PrepareRecordFiles(config_, c.main, mainRecord, c.backup, backupRecord);
        config_.Data.Coin = 999; // an earlier scene's record must not survive a load

        // Begins after the files are prepared, so that only lines logged from the load onwards
        // count.
        test::LogCapture log;
        EXPECT_EQ(config_.LoadData(), c.loaded) << name;
        switch (c.holds) {
        case Holds::Main:
            EXPECT_EQ(config_.Data, mainRecord) << name;
            break;
        case Holds::Backup:
            EXPECT_EQ(config_.Data, backupRecord) << name;
            break;
        case Holds::Cleared:
            EXPECT_TRUE(isCleared(config_.Data)) << name;
            break;
        }
        EXPECT_TRUE(log.Lines().empty()) << name;
        switch (c.mainAfter) {
        case MainAfter::Unchanged:
            EXPECT_EQ(test::FileBytes(config_.FilePath), mainBefore) << name;
            break;
        case MainAfter::CopyOfBackup:
            EXPECT_EQ(test::FileBytes(config_.FilePath), backupBefore) << name;
            break;
        case MainAfter::Defaults:
            // Compared with Data and not with a new ConfigData, whose TimeInit could be a later
            // time.
            EXPECT_EQ(test::FileText(config_.FilePath), platform::ToJsonText(ToJson(config_.Data)))
                << name;
            break;
        }
        EXPECT_EQ(test::FileBytes(config_.FileBackUpPath), backupBefore) << name;
    }
}

TEST_F(ConfigDataTest, CoinsStayBetweenZeroAndTheLargestCount) {
    config_.SetCoin(20);
    // 20 - 30 would be -10 and stops at 0.
    EXPECT_EQ(config_.RemoveCoin(30), 0);
    EXPECT_EQ(config_.GetCoin(), 0);
    EXPECT_EQ(config_.AddCoin(100), 100);
    EXPECT_EQ(config_.AddCoinForCoins(5), 105);
    EXPECT_EQ(config_.RemoveCoin(5), 100);
    config_.SetCoin(std::numeric_limits<std::int32_t>::max() - 10);
    // The sum would pass the largest 32-bit value by 90, so it stays at that value.
    EXPECT_EQ(config_.AddCoin(100), std::numeric_limits<std::int32_t>::max());
    // Taking away the most negative number adds 2147483648, which a 32-bit subtraction cannot
    // hold; the result must stop at the maximum and not wrap round.
    EXPECT_EQ(config_.RemoveCoin(std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::max());
}

TEST_F(ConfigDataTest, TutorialStatusPerWayOfPlaying) {
    struct Case {
        std::int32_t stored;
        std::int32_t reads;
    };
    // A stored status above 10 reads as -1, while 10 itself and negative values read as they are.
    const Case cases[] = {{11, -1}, {10, 10}, {0, 0}, {-2, -2}, {-1, -1}};
    for (const Case& c : cases) {
        config_.SetTutorialStatus(PlayType::Hard, PlayMode::MovesMode, c.stored, c.stored);
        EXPECT_EQ(config_.GetTutorialStatus(PlayType::Hard, PlayMode::MovesMode), c.reads)
            << c.stored;
        EXPECT_EQ(config_.GetCompletedTutorialStatus(PlayType::Hard, PlayMode::MovesMode), c.reads)
            << c.stored;
    }
    // Hard with MovesMode keeps its status in entry 1 and its completed status five further on, in
    // entry 6. Both hold -1 from the last case.
    EXPECT_EQ(config_.Data.Tutorial[1], -1);
    EXPECT_EQ(config_.Data.Tutorial[6], -1);

    // Time mode is one way of playing on either type; its entries are 2 and 7.
    config_.SetTutorialStatus(PlayType::Hard, PlayMode::TimeMode, 3, 4);
    EXPECT_EQ(config_.Data.Tutorial[2], 3);
    EXPECT_EQ(config_.Data.Tutorial[7], 4);
    EXPECT_EQ(config_.GetTutorialStatus(PlayType::Easy, PlayMode::TimeMode), 3);

    // No way of playing: nothing is written beside the array, and no tutorial runs.
    const ConfigData before = config_.Data;
    test::LogCapture log;
    config_.SetTutorialStatus(PlayType::None, PlayMode::MovesMode, 5, 5);
    EXPECT_EQ(config_.Data, before);
    EXPECT_EQ(config_.GetTutorialStatus(PlayType::Easy, PlayMode::None), -1);
    // The write and the read above log one line between them.
    EXPECT_EQ(log.Lines().size(), 1u);

    // The entries written so far belong to other ways of playing, so this is still a first play; a
    // status of -1 for Easy with MovesMode ends it.
    EXPECT_TRUE(config_.IsFirstPlay());
    config_.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, -1, -1);
    EXPECT_FALSE(config_.IsFirstPlay());
}

TEST_F(ConfigDataTest, LightQualityPerThemeWithCandyForUnknownThemes) {
    // The quality comes first and the theme second.
    config_.SetLightQuality(1, 1);
    config_.SetLightQuality(2, 2);
    EXPECT_EQ(config_.GetLightQuality(0), 0);
    EXPECT_EQ(config_.GetLightQuality(1), 1);
    EXPECT_EQ(config_.GetLightQuality(2), 2);
    // Theme 7 is unknown, so quality 2 lands in Reserve[1], the entry of theme 0. Reading an
    // unknown theme such as -1 falls back to the same entry.
    config_.SetLightQuality(2, 7);
    EXPECT_EQ(config_.Data.Reserve[1], 2);
    EXPECT_EQ(config_.GetLightQuality(0), 2);
    EXPECT_EQ(config_.GetLightQuality(-1), 2);
    config_.SetLightQuality(9, 0); // stored as given
    EXPECT_EQ(config_.GetLightQuality(0), 9);
}

TEST_F(ConfigDataTest, AchievementsAreReportedOnce) {
    // An entry goes from -1 (not earned) to 0 (earned) to 1 (reported). CheckSendAchievement makes
    // the last step itself, so asking is not free of effect: it answers true once.
    EXPECT_FALSE(config_.CheckSendAchievement(4)); // -1: not earned
    config_.SetAchievements(4);
    EXPECT_EQ(config_.Data.Achieve[4], 0);
    EXPECT_TRUE(config_.CheckSendAchievement(4));
    EXPECT_EQ(config_.Data.Achieve[4], 1);
    EXPECT_FALSE(config_.CheckSendAchievement(4));
    config_.SetAchievements(59);
    EXPECT_TRUE(config_.CheckSendAchievement(59));

    const ConfigData before = config_.Data;
    test::LogCapture log;
    // Achieve has 60 entries, so 59 is the last valid index; indexes outside are ignored and leave
    // the record as it was.
    config_.SetAchievements(60);
    config_.SetAchievements(-1);
    EXPECT_FALSE(config_.CheckSendAchievement(60));
    EXPECT_FALSE(config_.CheckSendAchievement(-1));
    EXPECT_EQ(config_.Data, before);
}

TEST_F(ConfigDataTest, ReviewPromptPastLevelFourWhileNeverShown) {
    // The second argument must be above 4; the first makes no difference between 0 and 2. One call
    // of SetReviewCount ends the prompt.
    EXPECT_FALSE(config_.CanShowReview(0, 4));
    EXPECT_TRUE(config_.CanShowReview(0, 5));
    EXPECT_TRUE(config_.CanShowReview(2, 5));
    config_.SetReviewCount();
    EXPECT_EQ(config_.GetReviewCount(), 1);
    EXPECT_FALSE(config_.CanShowReview(0, 5));
}

TEST_F(ConfigDataTest, CountersSwitchesAndTimes) {
    config_.AddCountPlay(0);
    config_.AddCountPlay(2);
    config_.AddCountPlay(2);
    EXPECT_EQ(config_.GetCountPlay(2), 2);
    EXPECT_EQ(config_.AllCountPlay(), 3);
    {
        test::LogCapture log;
        // CountPlay has ten entries, 0 to 9. An index outside them counts nothing and logs one
        // line per call.
        config_.AddCountPlay(10);
        config_.AddCountPlay(-1);
        EXPECT_EQ(config_.AllCountPlay(), 3);
        EXPECT_EQ(log.Lines().size(), 2u);
    }
    // Ten times the largest value does not fit 32 bits, so the total must stop at the maximum.
    config_.Data.CountPlay.fill(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(config_.AllCountPlay(), std::numeric_limits<std::int32_t>::max());

    EXPECT_TRUE(config_.CanPlayBGM());
    config_.Data.IsOnSfx = ConfigData::SwitchType::Off;
    EXPECT_FALSE(config_.CanPlaySfx());
    config_.SetSign(false);
    EXPECT_EQ(config_.Data.Sign, 0);
    EXPECT_FALSE(config_.GetSign());
    // Any stored value other than 0 is meant to read as true, not just the 1 that is the default.
    config_.Data.Sign = 5;
    EXPECT_TRUE(config_.GetSign());

    // WasGotCoin is true while TimeLastMenu is zero or negative. SetTimeLastMenu stores a time and
    // turns it false; GotCoin turns it back.
    for (const std::int64_t time : {-5LL, 0LL}) {
        config_.Data.TimeLastMenu = time;
        EXPECT_TRUE(config_.WasGotCoin()) << time;
    }
    config_.SetTimeLastMenu();
    EXPECT_FALSE(config_.WasGotCoin());
    EXPECT_GT(config_.GetTimeLastMenu(), 0);
    config_.GotCoin();
    EXPECT_TRUE(config_.WasGotCoin());
    config_.SetTimeLastPlay();
    // Both times may fall on the same tick of the clock, so equal is allowed.
    EXPECT_GE(config_.GetTimeLastPlay(), config_.GetTimeInit());
}

TEST_F(ConfigDataTest, ShowConfigDataLines) {
    config_.Data.TimeInit = 17;
    config_.Data.Coin = 40;
    test::LogCapture log;
    config_.Data.ShowConfigData();
    const auto& lines = log.Lines();
    // A start and an end line, ten single values, ten play counts and twenty tutorial entries: 42
    // lines. CountPlay thus starts at index 11 and Tutorial at 21.
    ASSERT_EQ(lines.size(), 2u + 10u + 10u + 20u);
    EXPECT_EQ(lines.front(), "+++++ Config Data Start +++++");
    const std::vector<std::string> scalars(lines.begin() + 1, lines.begin() + 11);
    // VolumeBgm comes before VolumeSfx here, the other way round than in the JSON text, and -15
    // has no decimals.
    EXPECT_EQ(scalars, (std::vector<std::string>{"Ver:0", "IsOnSfx:1", "IsOnBgm:1", "VolumeBgm:-15",
                                                 "VolumeSfx:-15", "LangId:-1", "SkinId:0",
                                                 "Coin:40", "TimeInit:17", "TimeLastPlay:0"}));
    EXPECT_EQ(lines[11], "CountPlay:0 : 0");
    EXPECT_EQ(lines[21], "Tutorial:0 : 0");
    EXPECT_EQ(lines[40], "Tutorial:19 : -1");
    EXPECT_EQ(lines.back(), "+++++ Config Data End +++++");
}

TEST(ConfigDataInstance, IsMadeOnFirstUseInTheDataFolderAndCanBeReset) {
    test::TemporaryDataFolder folder;
    platform::SetDataFolder(folder.Path());
    ConfigDataController::ResetInstance();
    ConfigDataController& first = ConfigDataController::Instance();
    EXPECT_EQ(&first, &ConfigDataController::Instance());
    EXPECT_EQ(first.FilePath, folder.File("config.dat"));
    EXPECT_FALSE(platform::FileExists(first.FilePath)); // making it reads and writes nothing
    first.SetCoin(77);
    ASSERT_TRUE(first.SaveData());
    ConfigDataController::ResetInstance();
    EXPECT_EQ(ConfigDataController::Instance().GetCoin(), 0);
    EXPECT_TRUE(ConfigDataController::Instance().LoadData());
    EXPECT_EQ(ConfigDataController::Instance().GetCoin(), 77);
    ConfigDataController::ResetInstance();
}

} // namespace
} // namespace zt
