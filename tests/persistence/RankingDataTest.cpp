// The games service's record: reports and unlocks kept across a reload, the ten highest of a
// board, which file a load takes, and when the record can be opened at all.

#include "RecordFiles.h"
#include "persistence/RankingDataController.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::FileState;

// The folder is declared first, so it exists when record_ takes its path and outlives it. Google
// Test builds a new fixture for each test, so no test sees another's record.
class RankingDataTest : public ::testing::Test {
protected:
    test::TemporaryDataFolder folder_;
    RankingDataController record_{folder_.Path(), std::string(test::kTestKey)};
};

// Drops the dates so that an expected order reads as one list; where equal values meet, a test has
// to look at Date as well.
std::vector<std::int64_t> values(const std::vector<RankingEntry>& entries) {
    std::vector<std::int64_t> out;
    for (const RankingEntry& entry : entries) {
        out.push_back(entry.Value);
    }
    return out;
}

TEST_F(RankingDataTest, ReportsAndUnlocksSurviveAReload) {
    ASSERT_TRUE(record_.Open());
    record_.AddReport("board", 120, 1000);
    record_.AddReport("board", 3'000'000'000, 2000); // scores are 64-bit
    record_.Unlock("combo_1", 1500);
    record_.Unlock("combo_1", 9000); // reported again: still first earned at 1500
    ASSERT_TRUE(record_.SaveData());
    // FileText gives nullopt for a file it cannot read, and two nullopts compare equal, so the
    // reload below is what shows that the saved record can be read.
    EXPECT_EQ(test::FileText(record_.FilePath), test::FileText(record_.FileBackUpPath));
    // Reports stay in the order they came, not sorted by value. 3000000000 is above 2147483647, so
    // a 32-bit field could not have carried it.
    EXPECT_EQ(platform::ToJsonText(ToJson(record_.Data)),
              "{\"Boards\":{\"board\":[{\"Value\":120,\"Date\":1000},"
              "{\"Value\":3000000000,\"Date\":2000}]},\"Unlocked\":{\"combo_1\":1500}}");

    // A second controller shares nothing in memory with the first, so whatever it holds after
    // LoadData came from the files.
    RankingDataController reloaded(folder_.Path(), std::string(test::kTestKey));
    ASSERT_TRUE(reloaded.LoadData());
    EXPECT_EQ(reloaded.Data, record_.Data);
    EXPECT_EQ(reloaded.UnlockDate("combo_1"), 1500);
    EXPECT_EQ(reloaded.UnlockDate("combo_2"), std::nullopt);
}

TEST_F(RankingDataTest, TopGivesTheHighestFirstAndEqualValuesInReportOrder) {
    std::int64_t date = 0;
    // Twelve reports against a limit of ten: 2 and 1 must fall out. The two 40s are the second and
    // fourth reports, so they carry dates 2 and 4.
    for (const std::int64_t value : {5, 40, 12, 40, 7, 1, 2, 3, 4, 6, 8, 9}) {
        record_.AddReport("board", value, ++date);
    }
    const std::vector<RankingEntry> top = record_.Top("board", 10);
    EXPECT_EQ(values(top), (std::vector<std::int64_t>{40, 40, 12, 9, 8, 7, 6, 5, 4, 3}));
    // Equal values differ just in their dates, so these two lines are what fix the order of a tie:
    // the earlier report comes first.
    EXPECT_EQ(top[0].Date, 2);
    EXPECT_EQ(top[1].Date, 4);
    EXPECT_EQ(values(record_.Top("board", 2)), (std::vector<std::int64_t>{40, 40}));
    EXPECT_TRUE(record_.Top("another board", 10).empty());
}

TEST_F(RankingDataTest, ALoadTakesTheMainFileElseTheBackupAndMendsTheMainFile) {
    enum class Holds { Main, Backup, Cleared };
    struct Case {
        FileState main;
        FileState backup;
        // What LoadData returns: true when either file gave a record, false when the record had to
        // be cleared.
        bool loaded;
        Holds holds;
        bool mainMended; // the main file became a copy of the backup
    };
    const Case cases[] = {
        {FileState::Good, FileState::Good, true, Holds::Main, false},
        {FileState::Good, FileState::Damaged, true, Holds::Main, false},
        {FileState::Damaged, FileState::Good, true, Holds::Backup, true},
        // The backup is written last, so a crash between the two writes can leave it alone.
        {FileState::Missing, FileState::Good, true, Holds::Backup, true},
        {FileState::Damaged, FileState::Missing, false, Holds::Cleared, false},
        {FileState::Damaged, FileState::Damaged, false, Holds::Cleared, false},
        {FileState::Missing, FileState::Missing, false, Holds::Cleared, false},
    };
    // The two records fill different members, an unlock in one and a board in the other, so
    // comparing Data tells which file the load took.
    RankingData mainRecord;
    mainRecord.Unlocked["combo_1"] = 11;
    RankingData backupRecord;
    backupRecord.Boards["board"] = {RankingEntry{22, 33}};
    for (const Case& c : cases) {
        // Both files are removed and laid out anew in each round, so a mended main file from one
        // case cannot help the next. The bytes are taken before the load, as the load may rewrite
        // the main file.
        const auto [name, mainBefore, backupBefore] =
            test::PrepareRecordFiles(record_, c.main, mainRecord, c.backup, backupRecord);
        record_.Data.Unlocked["left over"] = 1; // nothing in memory survives a load
        // The lines are not compared here; the capture keeps them from the previous sink until the
        // round ends.
        test::LogCapture log;
        EXPECT_EQ(record_.LoadData(), c.loaded) << name;
        const RankingData expected = c.holds == Holds::Main     ? mainRecord
                                     : c.holds == Holds::Backup ? backupRecord
                                                                : RankingData{};
        EXPECT_EQ(record_.Data, expected) << name;
        // A mended main file must match the backup byte for byte, not just decrypt to the same
        // text. Otherwise the load leaves it as it was: a damaged one keeps its bytes and a
        // missing one stays missing, nullopt on both sides.
        EXPECT_EQ(test::FileBytes(record_.FilePath), c.mainMended ? backupBefore : mainBefore)
            << name;
        EXPECT_EQ(test::FileBytes(record_.FileBackUpPath), backupBefore) << name;
    }
}

TEST_F(RankingDataTest, OpenStartsARecordWhenThereIsNoneAndFailsWhereNoneCanBeWritten) {
    EXPECT_FALSE(record_.IsOpen());
    // Nothing has been reported yet, so both files checked below come from Open itself.
    ASSERT_TRUE(record_.Open());
    EXPECT_TRUE(record_.IsOpen());
    EXPECT_TRUE(platform::FileExists(record_.FilePath));
    EXPECT_TRUE(platform::FileExists(record_.FileBackUpPath));

    // A data folder below a plain file can never be made.
    test::PrepareFile(folder_.File("plain"), FileState::Good, "{}");
    RankingDataController nowhere(folder_.File("plain"), std::string(test::kTestKey));
    test::LogCapture log;
    EXPECT_FALSE(nowhere.Open());
    EXPECT_FALSE(nowhere.IsOpen());
}

TEST_F(RankingDataTest, AFieldOfTheWrongShapeMakesTheRecordUnreadable) {
    // Each text is valid JSON, so the refusal has to come from a field's shape: a list where an
    // object belongs or the reverse, a number given as text, a bare number as an entry, or a
    // fraction as a date.
    for (const char* text : {
             "{\"Boards\":[]}",
             "{\"Boards\":{\"board\":{\"Value\":1}}}",
             "{\"Boards\":{\"board\":[{\"Value\":\"1\",\"Date\":0}]}}",
             "{\"Boards\":{\"board\":[7]}}",
             "{\"Unlocked\":{\"combo_1\":1.5}}",
             "{\"Unlocked\":[]}",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(FileAESCrypter::ParseRecord<RankingData>(text).has_value());
    }
    // Absent members start empty.
    EXPECT_EQ(FileAESCrypter::ParseRecord<RankingData>("{}"), RankingData{});
}

} // namespace
} // namespace zt
