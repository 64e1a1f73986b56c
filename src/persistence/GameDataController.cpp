#include "persistence/GameDataController.h"

#include "persistence/FileAESCrypter.h"
#include "persistence/RecordFile.h"
#include "persistence/RecordsChanged.h"

#include <algorithm>
#include <utility>

namespace zt {
namespace {

using Status = FileAESCrypter::Status;

// The grid counts from 0, so grid[1][2] goes to entry 1 * 6 + 2 = 8. Row and Col are copied from
// the cell itself, not worked out from the loop, so an emptied cell can carry (0, 0) into the
// record.
void copyGrid(const MatrixData::ElementMatrix& grid, GameData::Cells& cells) {
    for (int row = 0; row < RowMax; ++row) {
        for (int col = 0; col < ColMax; ++col) {
            CopySavedFields(grid[row][col], cells[static_cast<std::size_t>(row * ColMax + col)]);
        }
    }
}

// Both sides share N, so a length mismatch fails to compile. Values {-1, 3} are stored as {0, 3},
// which keeps -1 free to mean that nothing was saved.
template <std::size_t N>
void storeNotBelowZero(std::span<const std::int32_t, N> from, std::array<std::int32_t, N>& to) {
    std::transform(from.begin(), from.end(), to.begin(),
                   [](std::int32_t value) { return std::max(value, 0); });
}

// Turns the 1-based index of the getters into an entry: index 8 is entry 7, the cell in row 2,
// column 2. The result points into the record, so a later load, save or clear changes what it
// shows.
const ElementData* pieceAt(const GameData::Cells& cells, std::int32_t index) {
    // Checked before the subtraction below, because index 0 would become -1 and then a huge
    // unsigned entry number.
    if (index < 1 || index > static_cast<std::int32_t>(cells.size())) {
        return nullptr;
    }
    const ElementData& cell = cells[static_cast<std::size_t>(index - 1)];
    return cell.ElementType == ToInt(ElementType::None) ? nullptr : &cell;
}

bool isKnownElementType(std::int32_t type) {
    return type == ToInt(ElementType::None) || MatrixData::IsNormalElementType(type);
}

// A snapshot cell may be an empty cell that was dropped through and forgot its place (0, 0).
bool isSnapShotCell(const ElementData& cell) {
    // Row and column are tested against 0 and not 1, which lets in the forgotten place; the
    // element type must still be one the board knows.
    return cell.Row >= 0 && cell.Row <= RowMax && cell.Col >= 0 && cell.Col <= ColMax &&
           isKnownElementType(cell.ElementType);
}

// A piece knows its place on the board. An empty cell may have forgotten it: a game saved
// between a resolved path and its refill holds the emptied cells as (0, 0) with no piece, and
// that game is resumable (the play controller refills them).
bool isBoardCell(const ElementData& cell) {
    if (cell.ElementType == ToInt(ElementType::None)) {
        return isSnapShotCell(cell);
    }
    // None was dealt with above, so here the type must be a normal piece and the place must start
    // from 1.
    return cell.Row >= 1 && cell.Row <= RowMax && cell.Col >= 1 && cell.Col <= ColMax &&
           MatrixData::IsNormalElementType(cell.ElementType);
}

// Every cell of the board array stands at its own entry, whether it holds a piece or not.
void placeCells(GameData::Cells& cells) {
    // The entry number decides, whatever Row and Col were stored: an empty cell saved as (0, 0) at
    // entry 13 becomes row 13 / 6 + 1 = 3, column 13 % 6 + 1 = 2.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].Row = static_cast<std::int32_t>(i / ColMax) + 1;
        cells[i].Col = static_cast<std::int32_t>(i % ColMax) + 1;
    }
}

} // namespace

GameDataController::GameDataController(const std::string& folder, std::string key)
    : FilePath(folder + "/game.dat"), FileBackUpPath(folder + "/game_back.dat"),
      key_(std::move(key)) {}

bool GameDataController::LoadData() {
    switch (ReadRecordFile(Data, FilePath, key_)) {
    case Status::Exist:
        return keepIfUsable();
    case Status::Crash:
        (void)LoadBackUpData();
        return true;
    default:
        Data.ClearData();
        return false;
    }
}

bool GameDataController::LoadBackUpData() {
    if (ReadRecordFile(Data, FileBackUpPath, key_) != Status::Exist) {
        Data.ClearData();
        return false;
    }
    // The copy depends only on the backup having been read. It comes before the check of the
    // contents, so the main file is replaced even when the record is then cleared.
    FileAESCrypter::FileCopy(FileBackUpPath, FilePath);
    return keepIfUsable();
}

bool GameDataController::keepIfUsable() {
    // The check must precede placeCells, which overwrites the very Row and Col values that the
    // check judges.
    if (checkData()) {
        placeCells(Data.Element);
        return true;
    }
    // An unusable record must not stay in memory: LoadData reports a damaged main file as
    // loaded, and the start-up step would then resume a board that cannot be played.
    Data.ClearData();
    return false;
}

bool GameDataController::SaveData(
    const MatrixData& matrixData, SceneId sceneId, PlayType playType, PlayMode playMode,
    GameStatus status, std::int32_t reason, std::int32_t levelCount, std::int32_t score,
    AutoPlay autoPlay, std::int32_t tutorial, std::int32_t compTutorial, std::int32_t coins,
    std::int32_t movesCount, std::int32_t restOfTime,
    std::span<const std::int32_t, GameData::kSliderEntries> sliderValue,
    std::span<const std::int32_t, GameData::kUsedItemsEntries> usedItemsCount,
    std::int32_t snapShotPoints, std::int32_t maxElementNumber, std::int32_t maxElementType,
    std::span<const std::int32_t, GameData::kAchieveEntries> achievements, std::int64_t endTime,
    std::int64_t duration) {
    SetElementData(matrixData);
    SetSnapShotElementData(matrixData);
    Data.SetSnapShotTracedElementList(matrixData.SnapShotTracedElementList);
    SetPlayData(sceneId, playType, playMode, status, reason, levelCount, score, autoPlay, tutorial,
                compTutorial, coins, movesCount, restOfTime, sliderValue, usedItemsCount,
                snapShotPoints, maxElementNumber, maxElementType, achievements, endTime, duration);
    return WriteData();
}

bool GameDataController::WriteData() {
    const bool written = FileAESCrypter::EncryptJsonToFile(Data, FilePath, key_);
    NotifyRecordsChanged();
    return written;
}

void GameDataController::SetElementData(const MatrixData& matrixData) {
    copyGrid(matrixData.Element, Data.Element);
}

void GameDataController::SetSnapShotElementData(const MatrixData& matrixData) {
    copyGrid(matrixData.SnapShotElement, Data.SnapShotElement);
}

void GameDataController::SetPlayData(
    SceneId sceneId, PlayType playType, PlayMode playMode, GameStatus status, std::int32_t reason,
    std::int32_t levelCount, std::int32_t score, AutoPlay autoPlay, std::int32_t tutorial,
    std::int32_t compTutorial, std::int32_t coins, std::int32_t movesCount, std::int32_t restOfTime,
    std::span<const std::int32_t, GameData::kSliderEntries> sliderValue,
    std::span<const std::int32_t, GameData::kUsedItemsEntries> usedItemsCount,
    std::int32_t snapShotPoints, std::int32_t maxElementNumber, std::int32_t maxElementType,
    std::span<const std::int32_t, GameData::kAchieveEntries> achievements, std::int64_t endTime,
    std::int64_t duration) {
    Data.SceneId = ToInt(sceneId);
    Data.PlayType = ToInt(playType);
    Data.PlayMode = ToInt(playMode);
    Data.Status = ToInt(status);
    Data.Reason = reason;
    Data.LevelCount = levelCount;
    Data.Score = score;
    Data.MaxElement = maxElementNumber;
    Data.MaxElementType = maxElementType;
    Data.AutoPlay = ToInt(autoPlay);
    Data.Coins = coins;
    Data.MovesCount = movesCount;
    Data.RestOfTime = restOfTime;
    Data.Tutorial = tutorial;
    Data.CompTutorial = compTutorial;
    Data.SnapShotPoints = snapShotPoints;
    storeNotBelowZero(sliderValue, Data.SliderValue);
    storeNotBelowZero(usedItemsCount, Data.UsedItemsCount);
    // Achievement values are copied as they are, so a negative one survives the save, unlike the
    // two arrays above.
    std::copy(achievements.begin(), achievements.end(), Data.Achieve.begin());
    Data.EndTime = endTime;
    Data.Duration = duration;
}

const ElementData* GameDataController::GetElementData(std::int32_t index) const {
    return pieceAt(Data.Element, index);
}

const ElementData* GameDataController::GetSnapShotElementData(std::int32_t index) const {
    return pieceAt(Data.SnapShotElement, index);
}

void GameDataController::RemoveFile() {
    FileAESCrypter::RemoveFile(FilePath);
    NotifyRecordsChanged();
}

bool GameDataController::checkData() const {
    // The live board gets the strict test, since its pieces are played on. The snapshot and the
    // path get the looser one, and an empty path passes.
    const bool boardUsable = std::all_of(Data.Element.begin(), Data.Element.end(), isBoardCell);
    // A path never holds a cell twice, so it cannot be longer than the board.
    return boardUsable &&
           std::all_of(Data.SnapShotElement.begin(), Data.SnapShotElement.end(), isSnapShotCell) &&
           Data.SnapShotTracedElementList.size() <= GameData::kCells &&
           std::all_of(Data.SnapShotTracedElementList.begin(), Data.SnapShotTracedElementList.end(),
                       isSnapShotCell);
}

} // namespace zt
