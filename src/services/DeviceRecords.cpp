#include "services/DeviceRecords.h"

#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/RecordFile.h"
#include "persistence/SaveFileKey.h"
#include "persistence/ScoreDataController.h"
#include "platform/Files.h"

#include <algorithm>
#include <string>

namespace zt {

CloudRecords DeviceCloudRecords() {
    // From the files: a controller that no screen has loaded yet holds an empty record.
    const std::string key(SaveFileKey());
    CloudRecords records;
    (void)ReadRecordFile(records.settings, ConfigDataController::Instance().FilePath, key);
    (void)ReadRecordFile(records.bestScores, ScoreDataController::Instance().FilePath, key);
    GameData game;
    if (ReadRecordFile(game, GameDataController::Instance().FilePath, key) ==
        FileAESCrypter::Status::Exist) {
        records.game = game;
    }
    records.playedAt = std::max<std::int64_t>(0, records.settings.TimeLastPlay);
    return records;
}

bool IsUnplayed(const CloudRecords& records) {
    const auto zero = [](std::int32_t value) { return value == 0; };
    return std::all_of(records.settings.CountPlay.begin(), records.settings.CountPlay.end(),
                       zero) &&
           std::all_of(records.bestScores.Best.begin(), records.bestScores.Best.end(), zero) &&
           !records.game.has_value();
}

bool StoreDeviceCloudRecords(const CloudRecords& records) {
    ConfigDataController& config = ConfigDataController::Instance();
    config.Data = records.settings;
    bool written = config.SaveData();
    ScoreDataController& scores = ScoreDataController::Instance();
    scores.Data = records.bestScores;
    written = scores.SaveData() && written;
    GameDataController& game = GameDataController::Instance();
    if (records.game) {
        game.Data = *records.game;
        written = game.WriteData() && written;
    } else if (platform::PathTaken(game.FilePath)) {
        game.RemoveFile();
    }
    return written;
}

} // namespace zt
