#include "persistence/ScoreDataController.h"

#include "persistence/FileAESCrypter.h"
#include "persistence/RecordFile.h"
#include "persistence/RecordIndex.h"
#include "persistence/RecordsChanged.h"
#include "platform/Log.h"

#include <utility>

namespace zt {

using Status = FileAESCrypter::Status;

ScoreDataController::ScoreDataController(const std::string& folder, std::string key)
    : FilePath(folder + "/score.dat"), FileBackUpPath(folder + "/score_back.dat"),
      key_(std::move(key)) {}

bool ScoreDataController::LoadData() {
    return LoadRecordFile(Data, FilePath, key_, lineage_, [this] { (void)LoadBackUpData(); });
}

bool ScoreDataController::LoadBackUpData() {
    switch (ReadRecordFile(Data, FileBackUpPath, key_)) {
    case Status::Exist:
        lineage_.Loaded(RecordSource::BackUpFile);
        platform::Log("ScoreData Backup Exist");
        platform::Log(FileAESCrypter::FileCopy(FileBackUpPath, FilePath)
                          ? "ScoreData RecoveryFromBackUp"
                          : "ScoreData RecoveryFromBackUp Fail");
        platform::Log("ScoreData Recovery");
        return true;
    case Status::NotExist:
        platform::Log("ScoreData Backup Not Exist");
        break;
    case Status::Crash:
        platform::Log("ScoreData Backup Crash");
        break;
    default:
        platform::Log("ScoreData Backup Others");
        break;
    }
    Data.ClearData();
    lineage_.Loaded(RecordSource::Unreadable);
    return false;
}

bool ScoreDataController::SetData(std::int32_t playTypeMode, std::int32_t score,
                                  std::int32_t levelCount) {
    if (!IsRecordIndex(Data.Best, playTypeMode, "ScoreData SetData")) {
        return false;
    }
    const auto index = static_cast<std::size_t>(playTypeMode);
    bool isNewBest = false;
    // Strictly less, so equalling the best leaves IsSent alone. With a best of 500, a score of 500
    // gives false, while 501 gives true and marks the entry unsent.
    if (Data.Best[index] < score) {
        Data.Best[index] = score;
        Data.IsSent[index] = false;
        isNewBest = true;
    }
    if (Data.Level[index] < levelCount) {
        Data.Level[index] = levelCount;
    }
    return isNewBest;
}

void ScoreDataController::SentData(std::int32_t playTypeMode) {
    if (IsRecordIndex(Data.IsSent, playTypeMode, "ScoreData SentData")) {
        Data.IsSent[static_cast<std::size_t>(playTypeMode)] = true;
    }
}

bool ScoreDataController::IsSentData(std::int32_t playTypeMode) const {
    // An unknown way of playing has nothing waiting for the leaderboard.
    return !IsRecordIndex(Data.IsSent, playTypeMode, "ScoreData IsSentData") ||
           Data.IsSent[static_cast<std::size_t>(playTypeMode)];
}

bool ScoreDataController::SaveData() {
    const bool written = FileAESCrypter::EncryptJsonToFile(Data, FilePath, key_);
    lineage_.SavedMainFile(written);
    NotifyRecordsChanged();
    return written;
}

bool ScoreDataController::SaveBackUpData(std::int32_t playTypeMode, std::int32_t score,
                                         std::int32_t levelCount) {
    const bool isNewBest = SetData(playTypeMode, score, levelCount);
    if (lineage_.MayReplaceBackUp(FileBackUpPath, "ScoreData")) {
        FileAESCrypter::EncryptJsonToFile(Data, FileBackUpPath, key_);
    }
    return isNewBest;
}

std::int32_t ScoreDataController::GetBestScore(std::int32_t playTypeMode) const {
    return IsRecordIndex(Data.Best, playTypeMode, "ScoreData GetBestScore")
               ? Data.Best[static_cast<std::size_t>(playTypeMode)]
               : 0;
}

std::int32_t ScoreDataController::GetBestLevel(std::int32_t playTypeMode) const {
    return IsRecordIndex(Data.Level, playTypeMode, "ScoreData GetBestLevel")
               ? Data.Level[static_cast<std::size_t>(playTypeMode)]
               : 0;
}

void ScoreDataController::RemoveFile() {
    // Only the main file goes; the backup file and the record in memory stay.
    FileAESCrypter::RemoveFile(FilePath);
    platform::Log("Remove File:" + FilePath);
}

} // namespace zt
