#include "persistence/RankingDataController.h"

#include "persistence/FileAESCrypter.h"
#include "persistence/RecordFile.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace zt {

using Status = FileAESCrypter::Status;

RankingDataController::RankingDataController(const std::string& folder, std::string key)
    : FilePath(folder + "/ranking.dat"), FileBackUpPath(folder + "/ranking_back.dat"),
      key_(std::move(key)) {}

bool RankingDataController::overBound() const {
    for (const std::string* path : {&FilePath, &FileBackUpPath}) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(*path, error);
        if (!error && size > MaxFileBytes) {
            platform::Log("RankingData " + *path + " is larger than " +
                          std::to_string(MaxFileBytes) +
                          " bytes: both ranking files are left as they are, and no report is "
                          "kept until they are moved away");
            return true;
        }
    }
    return false;
}

bool RankingDataController::LoadData() {
    trimmed_ = false;
    // Answering a file too large to read with an empty record would write that over both.
    leftAlone_ = overBound();
    if (leftAlone_) {
        Data.ClearData();
        return false;
    }
    if (ReadRecordFile(Data, FilePath, key_, MaxFileBytes) == Status::Exist) {
        trimmed_ = TrimBoards(Data);
        lineage_.Loaded(RecordSource::MainFile);
        return true;
    }
    // A missing main file falls back on the backup too: the backup is written last, so it can
    // be the only one a crash left.
    return LoadBackUpData();
}

bool RankingDataController::LoadBackUpData() {
    const Status backUp = ReadRecordFile(Data, FileBackUpPath, key_, MaxFileBytes);
    switch (backUp) {
    case Status::Exist:
        trimmed_ = TrimBoards(Data);
        lineage_.Loaded(RecordSource::BackUpFile);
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
    Data.ClearData();
    // Only with neither file there does the record start over as on a first start; a file that
    // is there but unreadable may still be worth more than the empty record.
    const bool nothingThere = backUp == Status::NotExist && !platform::PathTaken(FilePath);
    lineage_.Loaded(nothingThere ? RecordSource::Absent : RecordSource::Unreadable);
    return false;
}

bool RankingDataController::SaveData() {
    if (leftAlone_) {
        return false;
    }
    const bool main = FileAESCrypter::EncryptJsonToFile(Data, FilePath, key_);
    lineage_.SavedMainFile(main);
    // A backup kept from a record that did not start from it is no failure: reports are kept in
    // the main file.
    const bool backUp = !lineage_.MayReplaceBackUp(FileBackUpPath, "RankingData") ||
                        FileAESCrypter::EncryptJsonToFile(Data, FileBackUpPath, key_);
    return main && backUp;
}

bool RankingDataController::Open() {
    if (LoadData()) {
        // A trimmed record is written at once, so the files are small again from now on.
        if (trimmed_) {
            // A failed write says so in its log line; the trimmed record is kept in memory anyway.
            (void)SaveData();
        }
        isOpen = true;
        return true;
    }
    // Neither file could be read: a first run, or both damaged; either way the record starts
    // over, and opens when it can be written (never over files left alone).
    isOpen = SaveData();
    return isOpen;
}

void RankingDataController::AddReport(const std::string& boardId, std::int64_t value,
                                      std::int64_t date) {
    std::vector<RankingEntry>& board = Data.Boards[boardId];
    board.push_back(RankingEntry{value, date});
    TrimBoard(board);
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
