#pragma once

// Owns the desktop games service's record ("ranking.dat", with "ranking_back.dat" beside it):
// opens it once per run, adds each report and saves at once, and answers the leaderboard and
// achievements screens. Every save writes the main file and then the backup, so a damaged main
// file loses nothing the backup does not also hold.

#include "persistence/RankingData.h"
#include "persistence/SingleInstance.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class RankingDataController : public SingleInstance<RankingDataController> {
public:
    // Paths in the given folder; no file is read until LoadData or Open.
    RankingDataController(const std::string& folder, std::string key);

    RankingData Data;
    std::string FilePath;
    std::string FileBackUpPath;

    // True when the main file or, failing that, the backup was read (the main file is then
    // made good from the backup); false, with a cleared record, when neither was.
    [[nodiscard]] bool LoadData();
    [[nodiscard]] bool LoadBackUpData();
    // Main file, then backup; false (logged) when either could not be written.
    [[nodiscard]] bool SaveData();

    // Loads the record; when there is none to read, writes the empty one, so that a folder the
    // game cannot write to is found now rather than at the first report. True when reports can
    // be kept; afterwards IsOpen says the same.
    bool Open();
    bool IsOpen() const { return isOpen; }

    void AddReport(const std::string& boardId, std::int64_t value, std::int64_t date);
    // The first unlock keeps its date: an achievement reported again is no newer.
    void Unlock(const std::string& achievementId, std::int64_t date);

    // The highest values of a board, at most count of them; equal values in the order they
    // were reported.
    std::vector<RankingEntry> Top(const std::string& boardId, std::size_t count) const;
    std::optional<std::int64_t> UnlockDate(const std::string& achievementId) const;

private:
    std::string key_;
    bool isOpen = false;
};

} // namespace zt
