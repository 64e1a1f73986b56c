/*
 * Keeps the ranking record in memory and in two files holding the same contents. Open comes first
 * and either loads the record or starts an empty one on disk. AddReport and Unlock change memory
 * alone, so SaveData has to follow for a report to outlast the run. The queries answer from memory
 * and leave it unchanged.
 */
#include "persistence/RankingDataController.h"

#include "persistence/FileAESCrypter.h"
#include "persistence/RecordFile.h"
#include "platform/Log.h"

#include <algorithm>
#include <utility>

namespace zt {

using Status = FileAESCrypter::Status;

RankingDataController::RankingDataController(const std::string& folder, std::string key)
    : FilePath(folder + "/ranking.dat"), FileBackUpPath(folder + "/ranking_back.dat"),
      key_(std::move(key)) {}

bool RankingDataController::LoadData() {
    if (ReadRecordFile(Data, FilePath, key_) == Status::Exist) {
        return true;
    }
    // A missing main file falls back on the backup too: the backup is written last, so it can
    // be the only one a crash left.
    return LoadBackUpData();
}

bool RankingDataController::LoadBackUpData() {
    switch (ReadRecordFile(Data, FileBackUpPath, key_)) {
    case Status::Exist:
        // A failed copy is only logged: the record is already in memory, and the next SaveData
        // writes the main file again.
        platform::Log(FileAESCrypter::FileCopy(FileBackUpPath, FilePath)
                          ? "RankingData RecoveryFromBackUp"
                          : "RankingData RecoveryFromBackUp Fail");
        return true;
    case Status::NotExist:
        platform::Log("RankingData Backup Not Exist");
        break;
    default:
        platform::Log("RankingData Backup Crash");
        break;
    }
    // Drops anything a failed read may have left, so that Open can write a truly empty record.
    Data.ClearData();
    return false;
}

bool RankingDataController::SaveData() {
    // Each result is stored before they are combined. Joining the two calls directly with && would
    // skip the backup whenever the main file failed.
    const bool main = FileAESCrypter::EncryptJsonToFile(Data, FilePath, key_);
    const bool backUp = FileAESCrypter::EncryptJsonToFile(Data, FileBackUpPath, key_);
    return main && backUp;
}

bool RankingDataController::Open() {
    // Neither file could be read: a first run, or both damaged; either way the record starts
    // over, and opens when it can be written.
    isOpen = LoadData() || SaveData();
    return isOpen;
}

void RankingDataController::AddReport(const std::string& boardId, std::int64_t value,
                                      std::int64_t date) {
    // The first report to a board creates it. Later ones are appended, repeated values included,
    // because Top relies on the order of reporting to settle ties.
    Data.Boards[boardId].push_back(RankingEntry{value, date});
}

void RankingDataController::Unlock(const std::string& achievementId, std::int64_t date) {
    // emplace does nothing when the id is already present, whereas assigning through [] would
    // replace the date.
    Data.Unlocked.emplace(achievementId, date);
}

std::vector<RankingEntry> RankingDataController::Top(const std::string& boardId,
                                                     std::size_t count) const {
    const auto found = Data.Boards.find(boardId);
    if (found == Data.Boards.end()) {
        return {};
    }
    // Sorted as a copy, since the stored list must stay in the order reported.
    std::vector<RankingEntry> entries = found->second;
    // Stable with a strict comparison: reports of 50, 80 and 50 with a count of 2 give 80 and then
    // the earlier 50.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const RankingEntry& a, const RankingEntry& b) { return a.Value > b.Value; });
    // The smaller size is taken because resize would otherwise pad a short board with zero
    // entries: a count of 10 on 3 entries returns 3.
    entries.resize(std::min(count, entries.size()));
    return entries;
}

std::optional<std::int64_t>
RankingDataController::UnlockDate(const std::string& achievementId) const {
    const auto found = Data.Unlocked.find(achievementId);
    if (found == Data.Unlocked.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace zt
