#pragma once

// Owns the saved game: the play controller writes it when the app is paused during a game, the
// start-up step and the game scene read it back, and it is deleted as soon as the game no longer
// needs resuming. The backup file is never written by the game; it is read only when the main
// file is damaged.

#include "board/MatrixData.h"
#include "persistence/GameData.h"
#include "persistence/SingleInstance.h"

#include <cstdint>
#include <span>
#include <string>

namespace zt {

class GameDataController : public SingleInstance<GameDataController> {
public:
    // Paths in the given folder and a cleared record; no file is read until LoadData.
    GameDataController(const std::string& folder, std::string key);

    GameData Data;
    std::string FilePath;
    std::string FileBackUpPath;

    // True when a usable saved game was read, and also when the main file was damaged
    // (whatever the backup gave): a caller looks at Data.SceneId to decide whether to resume.
    [[nodiscard]] bool LoadData();
    [[nodiscard]] bool LoadBackUpData();

    // Fills the record from the board and the game's values and writes the main file. Slider
    // values and item counts below 0 are stored as 0.
    [[nodiscard]] bool
    SaveData(const MatrixData& matrixData, SceneId sceneId, PlayType playType, PlayMode playMode,
             GameStatus status, std::int32_t reason, std::int32_t levelCount, std::int32_t score,
             AutoPlay autoPlay, std::int32_t tutorial, std::int32_t compTutorial,
             std::int32_t coins, std::int32_t movesCount, std::int32_t restOfTime,
             std::span<const std::int32_t, GameData::kSliderEntries> sliderValue,
             std::span<const std::int32_t, GameData::kUsedItemsEntries> usedItemsCount,
             std::int32_t snapShotPoints, std::int32_t maxElementNumber,
             std::int32_t maxElementType,
             std::span<const std::int32_t, GameData::kAchieveEntries> achievements,
             std::int64_t endTime, std::int64_t duration);

    // Writes the record as it stands (a saved game that came down from the cloud).
    [[nodiscard]] bool WriteData();

    void SetElementData(const MatrixData& matrixData);
    void SetSnapShotElementData(const MatrixData& matrixData);
    void SetPlayData(SceneId sceneId, PlayType playType, PlayMode playMode, GameStatus status,
                     std::int32_t reason, std::int32_t levelCount, std::int32_t score,
                     AutoPlay autoPlay, std::int32_t tutorial, std::int32_t compTutorial,
                     std::int32_t coins, std::int32_t movesCount, std::int32_t restOfTime,
                     std::span<const std::int32_t, GameData::kSliderEntries> sliderValue,
                     std::span<const std::int32_t, GameData::kUsedItemsEntries> usedItemsCount,
                     std::int32_t snapShotPoints, std::int32_t maxElementNumber,
                     std::int32_t maxElementType,
                     std::span<const std::int32_t, GameData::kAchieveEntries> achievements,
                     std::int64_t endTime, std::int64_t duration);

    // index counts from 1: (r - 1) * 6 + c. Nothing (nullptr) for an empty cell or an index
    // outside the board.
    const ElementData* GetElementData(std::int32_t index) const;
    const ElementData* GetSnapShotElementData(std::int32_t index) const;

    // Deletes the main file; the backup stays.
    void RemoveFile();

private:
    // Whether the record can be resumed: every piece knows its place on the board and is a
    // known element type (an empty cell may have forgotten its place).
    bool checkData() const;
    // Keeps a freshly read record when checkData passes, each board cell at its own entry;
    // otherwise clears it and says false.
    bool keepIfUsable();

    std::string key_;
};

} // namespace zt
