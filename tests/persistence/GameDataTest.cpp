/*
 * Follows a saved game from the board through GameDataController to its file and back, with the
 * backup as second source. Save hands a filled board and fixed numbers to SaveData, and the tests
 * then look at the record in memory, at a reload by a second controller, or at the bytes on disk.
 * Most load tests first prepare the main and backup files in a chosen state and leave old values
 * in Data, so that a load which fails to clear or replace them is noticed. LoadData's result and
 * the record are checked separately, because a load can return true and still leave a cleared
 * record.
 */
#include "RecordFiles.h"
#include "persistence/GameDataController.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <array>
#include <gtest/gtest.h>

namespace zt {
namespace {

using test::FileState;

// A board whose every cell holds a piece, each with its own numbers, and a best path of two.
class SavedBoard {
public:
    SavedBoard() {
        for (int row = 0; row < RowMax; ++row) {
            for (int col = 0; col < ColMax; ++col) {
                ElementData& cell = matrix.Element[row][col];
                // Stays within 1 to 8, so no cell counts as empty (0) or unknown (9). Row 5,
                // column 5 gives 1 + 10 % 8 = 3.
                cell.ElementType = 1 + (row + col) % 8;
                // Makes a mixed-up cell show in the numbers: row 2, column 3 has 23 points and
                // instance id 1000 + 2 * 6 + 3 = 1015.
                cell.Points = row * 10 + col;
                cell.InstanceId = 1000 + row * ColMax + col;
                cell.Count = col;
                matrix.SnapShotElement[row][col] = cell;
                // Sets the snapshot 100 points apart from the board, so a save that stored one in
                // place of the other would fail.
                matrix.SnapShotElement[row][col].Points += 100;
            }
        }
        // Marks of a trace in progress are not part of a saved game.
        matrix.Element[2][3].State = 1;
        // Set after the loop, so the snapshot copy of this cell carries no marks.
        matrix.Element[2][3].Selected = 1;
        ElementData first = matrix.Element[0][0];
        first.State = 1;
        first.Selected = 1;
        matrix.SnapShotTracedElementList = {first, matrix.Element[1][1]};
    }

    // Its initializer runs before the constructor body, which can therefore fill the cells
    // straight away.
    MatrixData matrix{PlayType::Hard, PlayMode::MovesMode};
};

class GameDataTest : public ::testing::Test {
protected:
    // Keeps the long argument list in one place. The negative slider and item values are there on
    // purpose, to see them raised to 0, while the achievements keep their -1. The board varies
    // between tests and the other values are fixed, so expectations can name them directly.
    bool Save(const MatrixData& matrix) {
        const std::array<std::int32_t, 4> sliders{3, -2, 0, 5};
        std::array<std::int32_t, 20> items{};
        items[0] = 2;
        items[1] = -7;
        std::array<std::int32_t, 60> achievements{};
        achievements.fill(-1);
        achievements[3] = 1;
        return games_.SaveData(matrix, SceneId::Game, PlayType::Hard, PlayMode::MovesMode,
                               GameStatus::ItemHint, 2, 7, 12345, AutoPlay::Manual, -1, 3, 88, 14,
                               0, sliders, items, 640, 96, 5, achievements, 1700000000, 86400);
    }

    // Has to be declared before games_, which is built from its path.
    test::TemporaryDataFolder folder_;
    GameDataController games_{folder_.Path(), std::string(test::kTestKey)};
};

TEST_F(GameDataTest, ClearedRecordAndItsKeysInDeclarationOrder) {
    const GameData data;
    EXPECT_EQ(data.Element[0].Row, 1);
    EXPECT_EQ(data.Element[0].Col, 1);
    // Cells are stored row by row and count from 1, so index i holds row i / 6 + 1 and column i %
    // 6 + 1: index 35 is (6, 6) and index 7 is (2, 2).
    EXPECT_EQ(data.Element[35].Row, 6);
    EXPECT_EQ(data.Element[35].Col, 6);
    EXPECT_EQ(data.Element[7].Row, 2);
    EXPECT_EQ(data.Element[7].Col, 2);
    EXPECT_EQ(data.SnapShotElement, data.Element);
    const platform::Json json = ToJson(data);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    // Compares the names as an ordered list, so renaming, adding, dropping or moving a key fails
    // here. Names matter most: a record without one of its keys is refused, so after a rename
    // existing saved games would no longer load.
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "Element",        "SceneId",     "PlayType",        "PlayMode",
                  "PlayTime",       "MaxElement",  "MaxElementType",  "AutoPlay",
                  "Status",         "Reason",      "LevelCount",      "Score",
                  "Coins",          "MovesCount",  "RestOfTime",      "Tutorial",
                  "CompTutorial",   "SliderValue", "UsedItemsCount",  "Ads",
                  "Achieve",        "Yobi",        "SnapShotElement", "SnapShotTracedElementList",
                  "SnapShotPoints", "EndTime",     "Duration"}));
    // Index 8 is row 8 / 6 + 1 = 2 and column 8 % 6 + 1 = 3. The exact text also fixes the order
    // of the keys within a cell.
    EXPECT_EQ(platform::ToJsonText(json["Element"][8]),
              "{\"Row\":2,\"Col\":3,\"InstanceId\":0,\"ElementType\":0,\"Points\":0,\"Count\":0,"
              "\"State\":0,\"Selected\":0}");
    EXPECT_EQ(platform::ToJsonText(json["SliderValue"]), "[-1,-1,-1,-1]");
    EXPECT_EQ(json["SnapShotTracedElementList"], platform::Json::array());
    EXPECT_EQ(games_.FilePath, folder_.File("game.dat"));
    EXPECT_EQ(games_.FileBackUpPath, folder_.File("game_back.dat"));
}

// With neither file present the load reports false and the record is the cleared one. Its cells
// have their places but no piece, so a lookup finds nothing.
TEST_F(GameDataTest, NoSavedGame) {
    EXPECT_FALSE(games_.LoadData());
    EXPECT_EQ(games_.Data.SceneId, -1);
    EXPECT_EQ(games_.GetElementData(1), nullptr);
}

TEST_F(GameDataTest, SaveStoresTheBoardAndTheGameAndReadsBack) {
    SavedBoard board;
    ASSERT_TRUE(Save(board.matrix));
    const GameData& saved = games_.Data;
    EXPECT_EQ(saved.SceneId, 1);
    EXPECT_EQ(saved.PlayTime, -1);
    EXPECT_EQ(saved.Status, 103);
    EXPECT_EQ(saved.PlayType, 1);
    EXPECT_EQ(saved.AutoPlay, 0);
    // The -2 handed to SaveData is stored as 0, and so is the item count of -7 below.
    EXPECT_EQ(saved.SliderValue, (std::array<std::int32_t, 4>{3, 0, 0, 5}));
    EXPECT_EQ(saved.UsedItemsCount[0], 2);
    EXPECT_EQ(saved.UsedItemsCount[1], 0);
    EXPECT_EQ(saved.Achieve[3], 1);
    // Unlike sliders and items, achievements are not raised to 0; their -1 is kept.
    EXPECT_EQ(saved.Achieve[4], -1);
    EXPECT_EQ(saved.Ads, (std::array<std::int32_t, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(saved.Yobi, saved.Ads);
    EXPECT_EQ(saved.EndTime, 1700000000);
    EXPECT_EQ(saved.Duration, 86400);

    // Row 2, column 3 counted from 0 is index 15 in the record, where the same place is written as
    // row 3, column 4.
    const ElementData& marked = saved.Element[2 * 6 + 3];
    EXPECT_EQ(marked.Row, 3);
    EXPECT_EQ(marked.Col, 4);
    EXPECT_EQ(marked.Points, 23);
    EXPECT_EQ(marked.InstanceId, 1000 + 15);
    // The board had both marks set on this cell. Saving drops them, here and in the traced path
    // below, so a resumed game does not start with a half-drawn path.
    EXPECT_EQ(marked.State, 0);
    EXPECT_EQ(marked.Selected, 0);
    EXPECT_EQ(saved.SnapShotElement[2 * 6 + 3].Points, 123);
    ASSERT_EQ(saved.SnapShotTracedElementList.size(), 2u);
    EXPECT_EQ(saved.SnapShotTracedElementList[0].InstanceId, 1000);
    EXPECT_EQ(saved.SnapShotTracedElementList[0].Selected, 0);
    EXPECT_EQ(saved.SnapShotTracedElementList[0].State, 0);
    EXPECT_EQ(saved.SnapShotTracedElementList[1].Row, 2);

    // A second controller has nothing in memory, so a match with games_.Data proves that each
    // compared field went through the file.
    GameDataController reloaded(folder_.Path(), std::string(test::kTestKey));
    ASSERT_TRUE(reloaded.LoadData());
    EXPECT_EQ(reloaded.Data, games_.Data);
    const ElementData* last = reloaded.GetElementData(36);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Row, 6);
    EXPECT_EQ(last->Col, 6);
    // The snapshot of the last cell: 5 * 10 + 5 points plus the 100 added for snapshots.
    EXPECT_EQ(reloaded.GetSnapShotElementData(36)->Points, 155);
}

// Number n stands for index n - 1, so 8 is index 7, at row 2, column 2. A null result means either
// a number outside 1 to 36 or a cell without a piece, and callers have to check for it before
// using the pointer.
TEST_F(GameDataTest, CellLookupCountsFromOneAndSkipsEmptyCells) {
    SavedBoard board;
    board.matrix.Element[0][1].ElementType = 0;
    // Empties the last cell in the snapshot only, to show that each lookup reads its own array.
    board.matrix.SnapShotElement[5][5].ElementType = 0;
    Save(board.matrix);
    EXPECT_EQ(games_.GetElementData(1)->Col, 1);
    EXPECT_EQ(games_.GetElementData(2), nullptr);
    EXPECT_EQ(games_.GetElementData(8)->Row, 2);
    EXPECT_EQ(games_.GetElementData(8)->Col, 2);
    EXPECT_EQ(games_.GetSnapShotElementData(36), nullptr);
    for (const std::int32_t outside : {0, -1, 37}) {
        EXPECT_EQ(games_.GetElementData(outside), nullptr) << outside;
        EXPECT_EQ(games_.GetSnapShotElementData(outside), nullptr) << outside;
    }
}

// A saved game whose board cannot be played is no saved game: it is cleared, from the main
// file as from the backup.
TEST_F(GameDataTest, UnusableRecordsAreNotResumed) {
    // The damage is a plain function pointer, so the lambdas below cannot capture anything. Each
    // one changes a fresh record, and no case affects the next.
    struct Case {
        const char* name;
        void (*damage)(GameData&);
        bool usable;
    };
    // A piece needs a place on the board and a known type. An empty cell may have lost its place
    // entirely, at (0, 0), but a place that lies off the board, such as row 7, is refused even
    // without a piece. The path may hold at most as many cells as the board, so 37 is one too
    // many.
    const Case cases[] = {
        {"a piece with row 0",
         [](GameData& d) {
             d.Element[17].ElementType = 2;
             d.Element[17].Row = 0;
         },
         false},
        {"a piece with column 0",
         [](GameData& d) {
             d.Element[0].ElementType = 3;
             d.Element[0].Col = 0;
         },
         false},
        // Saved between a path and its refill: the emptied cells forgot their place.
        {"an emptied cell at (0, 0)", [](GameData& d) { d.Element[17] = ElementData{}; }, true},
        {"a board cell below the board", [](GameData& d) { d.Element[35].Row = 7; }, false},
        {"a piece of an unknown type", [](GameData& d) { d.Element[4].ElementType = 9; }, false},
        {"a snapshot cell off the board", [](GameData& d) { d.SnapShotElement[3].Col = -1; },
         false},
        {"a path longer than the board",
         [](GameData& d) { d.SnapShotTracedElementList.resize(37); }, false},
        {"a snapshot cell that forgot its place",
         [](GameData& d) { d.SnapShotElement[3] = ElementData{}; }, true},
        {"an empty board cell", [](GameData& d) { d.Element[3].ElementType = 0; }, true},
    };
    for (const Case& c : cases) {
        GameData record;
        record.SceneId = 1;
        c.damage(record);
        const std::string text = platform::ToJsonText(ToJson(record));
        for (const bool fromBackup : {false, true}) {
            // The second pass damages the main file, which is what makes LoadData turn to the
            // backup with the same text.
            test::PrepareFile(games_.FilePath, fromBackup ? FileState::Damaged : FileState::Good,
                              text);
            test::PrepareFile(games_.FileBackUpPath, FileState::Good, text);
            games_.Data.SceneId = 1; // left over from an earlier game of this run
            const bool loaded = games_.LoadData();
            // After a damaged main file the load reports true even if the backup is refused as
            // well. For a piece with row 0 the main file gives false and the backup gives true,
            // with SceneId -1 in both cases. SceneId therefore tells whether there is a game to
            // resume, not the result alone.
            EXPECT_EQ(loaded, fromBackup || c.usable) << c.name << " backup " << fromBackup;
            EXPECT_EQ(games_.Data.SceneId, c.usable ? 1 : -1) << c.name << " backup " << fromBackup;
        }
    }
}

// Runs the nine combinations of good, missing and damaged files. A good main file wins whatever
// the backup is. A missing main file means no saved game, and even a good backup is left alone, so
// removing the main file is enough to end a game. Only a damaged main file brings in the backup.
TEST_F(GameDataTest, RecoveryMatrix) {
    enum class Holds { Main, Backup, Cleared };
    enum class MainAfter { Unchanged, CopyOfBackup };
    struct Case {
        FileState main;
        FileState backup;
        bool loaded;
        Holds holds;
        MainAfter mainAfter;
    };
    const Case cases[] = {
        {FileState::Good, FileState::Good, true, Holds::Main, MainAfter::Unchanged},
        {FileState::Good, FileState::Missing, true, Holds::Main, MainAfter::Unchanged},
        {FileState::Good, FileState::Damaged, true, Holds::Main, MainAfter::Unchanged},
        {FileState::Missing, FileState::Good, false, Holds::Cleared, MainAfter::Unchanged},
        {FileState::Missing, FileState::Missing, false, Holds::Cleared, MainAfter::Unchanged},
        {FileState::Missing, FileState::Damaged, false, Holds::Cleared, MainAfter::Unchanged},
        {FileState::Damaged, FileState::Good, true, Holds::Backup, MainAfter::CopyOfBackup},
        // Reported as loaded although nothing was: SceneId -1 sends the player to the menu.
        {FileState::Damaged, FileState::Missing, true, Holds::Cleared, MainAfter::Unchanged},
        {FileState::Damaged, FileState::Damaged, true, Holds::Cleared, MainAfter::Unchanged},
    };
    GameData mainRecord;
    mainRecord.SceneId = 1;
    // Different scores show which file the loaded record came from.
    mainRecord.Score = 111;
    GameData backupRecord;
    backupRecord.SceneId = 1;
    backupRecord.Score = 222;
    // Only the backup has a path, so loading it must replace the three leftover path cells with
    // this single one.
    backupRecord.SetSnapShotTracedElementList({ElementData{1, 1, 5, 2, 9, 0, 0, 0}});
    for (const Case& c : cases) {
        const auto [name, mainBefore, backupBefore] =
            test::PrepareRecordFiles(games_, c.main, mainRecord, c.backup, backupRecord);
        // The record of an earlier game of this run; clearing must empty its path as well.
        games_.Data.Score = 999;
        games_.Data.SnapShotTracedElementList.resize(3);

        EXPECT_EQ(games_.LoadData(), c.loaded) << name;
        const GameData expected = c.holds == Holds::Main     ? mainRecord
                                  : c.holds == Holds::Backup ? backupRecord
                                                             : GameData{};
        EXPECT_EQ(games_.Data, expected) << name;
        // Every encryption uses a new IV, so bytes equal to the backup's mean that the file was
        // copied, not written again from the record. A damaged main file without a good backup
        // keeps its bytes.
        EXPECT_EQ(test::FileBytes(games_.FilePath),
                  c.mainAfter == MainAfter::Unchanged ? mainBefore : backupBefore)
            << name;
        // Recovery reads the backup and never writes it, whatever the outcome.
        EXPECT_EQ(test::FileBytes(games_.FileBackUpPath), backupBefore) << name;
    }
}

TEST_F(GameDataTest, RemoveFileLeavesTheBackupAndTheRecordInMemory) {
    SavedBoard board;
    Save(board.matrix);
    // Puts a backup in place by hand, so that RemoveFile has one it could wrongly delete.
    ASSERT_TRUE(FileAESCrypter::FileCopy(games_.FilePath, games_.FileBackUpPath));
    games_.RemoveFile();
    EXPECT_FALSE(platform::FileExists(games_.FilePath));
    EXPECT_TRUE(platform::FileExists(games_.FileBackUpPath));
    EXPECT_EQ(games_.Data.EndTime, 1700000000); // the daily coins still read it
}

TEST_F(GameDataTest, FieldsOfTheWrongTypeOrRangeMakeTheRecordUnreadable) {
    const GameData whole;
    // Each value replaces one key of an otherwise good record. 4294967296 is 2^32 and would turn
    // into 0 if it were cut to 32 bits, 1.25 is no whole number, and the slider array is one entry
    // short.
    const struct {
        const char* key;
        const char* value;
    } refused[] = {
        {"SceneId", "\"1\""},
        {"Score", "4294967296"},
        {"EndTime", "1.25"},
        {"Element", "[]"},
        {"SliderValue", "[1,2,3]"},
        {"SnapShotTracedElementList", "[{\"Row\":\"1\"}]"},
        {"SnapShotTracedElementList", "[7]"},
        {"SnapShotTracedElementList", "{}"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(FileAESCrypter::ParseRecord<GameData>(test::TextWith(whole, c.key, c.value)))
            << c.key << " " << c.value;
    }
    // The accepted counterpart: a well-formed path cell is read with its values unchanged. Its
    // column of 0 passes, since parsing looks at the form of a value and not at whether the place
    // is on the board.
    const auto read = FileAESCrypter::ParseRecord<GameData>(test::TextWith(
        whole, "SnapShotTracedElementList",
        R"([{"Row":2,"Col":0,"InstanceId":0,"ElementType":1,"Points":5,"Count":0,"State":0,)"
        R"("Selected":0}])"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->SnapShotTracedElementList.size(), 1u);
    EXPECT_EQ(read->SnapShotTracedElementList[0].Row, 2);
    EXPECT_EQ(read->SnapShotTracedElementList[0].Points, 5);
}

// A key that is missing (or whose name one changed byte has damaged: "Elem?nt") is damage like
// a wrong value, never a field left at its default: a saved game must not resume its score and
// level on a new board. The main file is then Crash and the backup is used.
TEST_F(GameDataTest, ARecordMissingAFieldIsDamagedAndTheBackupIsUsed) {
    SavedBoard board;
    // The saved board brings a path of two cells, which the damage to path entry 1 below relies
    // on.
    ASSERT_TRUE(Save(board.matrix));
    const GameData mainRecord = games_.Data;
    GameData backupRecord = mainRecord;
    // The only difference from the main record, so a score of 222 proves that the backup was
    // loaded.
    backupRecord.Score = 222;
    std::vector<std::string> damaged;
    // Damages one key at a time: first each key of the record, then each key of a single cell,
    // once on the board and once in the path. One incomplete cell among 36 must be enough to
    // refuse the whole record.
    for (const std::string& key : test::KeysOf(mainRecord)) {
        damaged.push_back(test::TextWith(mainRecord, key, ""));
    }
    for (const std::string& key : test::KeysOf(ElementData{})) {
        platform::Json json = ToJson(mainRecord);
        json["Element"][7] = test::WithoutKey(json["Element"][7], key);
        damaged.push_back(platform::ToJsonText(json));
        // Starts again from the whole record; otherwise the path case would still carry the
        // damaged board cell and prove nothing about the path.
        json = ToJson(mainRecord);
        json["SnapShotTracedElementList"][1] =
            test::WithoutKey(json["SnapShotTracedElementList"][1], key);
        damaged.push_back(platform::ToJsonText(json));
    }
    std::string renamed = platform::ToJsonText(ToJson(mainRecord));
    // The search includes the quotes, so it cannot match inside SnapShotElement or MaxElement.
    // Both names are 9 characters with their quotes, and the text keeps its length.
    renamed.replace(renamed.find("\"Element\""), 9, "\"Elem?nt\"");
    damaged.push_back(renamed);

    for (const std::string& text : damaged) {
        // The file state is Good because the encryption is intact; only the JSON inside is
        // incomplete. The refusal must come from parsing the record.
        test::PrepareFile(games_.FilePath, FileState::Good, text);
        test::PrepareFile(games_.FileBackUpPath, FileState::Good,
                          platform::ToJsonText(ToJson(backupRecord)));
        EXPECT_TRUE(games_.LoadData()) << text;
        EXPECT_EQ(games_.Data.Score, 222) << text;
        EXPECT_EQ(test::FileBytes(games_.FilePath), test::FileBytes(games_.FileBackUpPath)) << text;
    }
}

// A file far larger than any record is not read at all: Crash with the container's log line,
// and the backup takes over.
TEST_F(GameDataTest, AnOversizedFileIsCrashAndTheBackupIsUsed) {
    GameData backupRecord;
    backupRecord.SceneId = 1;
    backupRecord.Score = 333;
    test::PrepareFile(games_.FileBackUpPath, FileState::Good,
                      platform::ToJsonText(ToJson(backupRecord)));
    // A container whose counts agree with its length, so only the size is wrong with it.
    const std::string cipher(FileAESCrypter::MaxFileBytes, 'x');
    // The cipher alone is as long as the limit, so the 24 header bytes push the file over it.
    ASSERT_TRUE(platform::WriteFileAtomic(
        games_.FilePath, FileAESCrypter::MakeContainer("0123456789abcdef", cipher)));
    // Opened once both files are written, so it holds only what the load logs.
    test::LogCapture log;
    EXPECT_TRUE(games_.LoadData());
    EXPECT_EQ(games_.Data.Score, 333);
    // One line from the main file and none from the backup, which reads without trouble.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"DecryptFromFile exception error"});
    // The oversized file is replaced by a copy of the backup, as with other damage, so the next
    // load finds a good main file.
    EXPECT_EQ(test::FileBytes(games_.FilePath), test::FileBytes(games_.FileBackUpPath));
}

} // namespace
} // namespace zt
