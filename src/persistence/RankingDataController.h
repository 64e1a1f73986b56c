#pragma once

// Owns the desktop games service's record ("ranking.dat", with "ranking_back.dat" beside it):
// opens it once per run, adds each report and saves at once, and answers the leaderboard and
// achievements screens. Every save writes the main file and then the backup, so a damaged main
// file loses nothing the backup does not also hold; but a record that came from neither file
// (both there and unreadable) never replaces a backup that is there (RecordSource.h).
//
// Each board keeps its highest values only (RankingData::KeptPerBoard), so the files stay a few
// kilobytes. A record that an older game let grow is read under a larger bound of its own,
// trimmed, and written back trimmed when it is opened. A file larger still is nothing this game
// wrote: both files are then left exactly as they are, the record stays empty and unopened
// (reports wait in the score and settings records, unmarked), and nothing is written over them.

#include "persistence/RankingData.h"
#include "persistence/RecordSource.h"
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

    // The largest ranking file read; larger ones are left alone (see above).
    static constexpr std::size_t MaxFileBytes = 4 * 1024 * 1024;

    // True when the main file or, failing that, the backup was read (the main file is then
    // made good from the backup), its boards trimmed; false, with a cleared record, when
    // neither was.
    [[nodiscard]] bool LoadData();
    [[nodiscard]] bool LoadBackUpData();
    // Main file, then backup; false (logged) when either could not be written, and false with
    // nothing written while the files are left alone. A backup kept by the rule above is logged
    // and is no failure.
    [[nodiscard]] bool SaveData();
    // The last load found a file over MaxFileBytes, and left both as they are.
    bool FilesLeftAlone() const { return leftAlone_; }

    // Loads the record; when there is none to read, writes the empty one, so that a folder the
    // game cannot write to is found now rather than at the first report. True when reports can
    // be kept; afterwards IsOpen says the same.
    bool Open();
    bool IsOpen() const { return isOpen; }
    // Whether the record in memory descends from a readable file (RecordSource.h).
    RecordSource Source() const { return lineage_.Source(); }

    // A value below the board's kept ones is not kept.
    void AddReport(const std::string& boardId, std::int64_t value, std::int64_t date);
    // The first unlock keeps its date: an achievement reported again is no newer.
    void Unlock(const std::string& achievementId, std::int64_t date);

    // The highest values of a board, at most count of them; equal values in the order they
    // were reported.
    std::vector<RankingEntry> Top(const std::string& boardId, std::size_t count) const;
    std::optional<std::int64_t> UnlockDate(const std::string& achievementId) const;

private:
    bool overBound() const;

    std::string key_;
    bool isOpen = false;
    bool leftAlone_ = false;
    bool trimmed_ = false; // the last load dropped entries that are still in the files
    RecordLineage lineage_;
};

} // namespace zt
