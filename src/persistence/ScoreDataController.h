#pragma once

// Owns the best scores: loads them with recovery from the backup file, applies the update rule
// at each game over and writes the main and backup files. Only the game-over screen uses it.

#include "persistence/RecordSource.h"
#include "persistence/ScoreData.h"
#include "persistence/SingleInstance.h"

#include <cstdint>
#include <string>

namespace zt {

class ScoreDataController : public SingleInstance<ScoreDataController> {
public:
    // Paths in the given folder; no file is read until LoadData.
    ScoreDataController(const std::string& folder, std::string key);

    ScoreData Data;
    std::string FilePath;
    std::string FileBackUpPath;

    // True when the main file was read, or when it was damaged (whatever the backup gave); false
    // when there was none. Either way the record holds usable values, so a caller that only reads
    // them discards the answer.
    [[nodiscard]] bool LoadData();
    [[nodiscard]] bool LoadBackUpData();

    // True when the score beats the stored best of that way of playing; a better level is
    // kept either way but does not make the entry unreported.
    bool SetData(std::int32_t playTypeMode, std::int32_t score, std::int32_t levelCount);
    void SentData(std::int32_t playTypeMode);
    bool IsSentData(std::int32_t playTypeMode) const;

    [[nodiscard]] bool SaveData();
    // SetData with the same values, then the record goes to the backup file.
    [[nodiscard]] bool SaveBackUpData(std::int32_t playTypeMode, std::int32_t score,
                                      std::int32_t levelCount);

    std::int32_t GetBestScore(std::int32_t playTypeMode) const;
    std::int32_t GetBestLevel(std::int32_t playTypeMode) const;

    void RemoveFile();

    // Where Data came from; a backup is written only from a record that descends from a
    // readable file (RecordSource.h).
    RecordSource Source() const { return lineage_.Source(); }

private:
    std::string key_;
    RecordLineage lineage_;
};

} // namespace zt
