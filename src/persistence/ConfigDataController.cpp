#include "persistence/ConfigDataController.h"

#include "board/Arithmetic.h"
#include "persistence/FileAESCrypter.h"
#include "persistence/RecordFile.h"
#include "persistence/RecordIndex.h"
#include "persistence/RecordsChanged.h"
#include "platform/SystemTime.h"

namespace zt {
namespace {

using Status = FileAESCrypter::Status;
using Reserve = ConfigData::ReserveType;

constexpr std::size_t reserveIndex(Reserve entry) {
    return static_cast<std::size_t>(entry);
}

} // namespace

ConfigDataController::ConfigDataController(const std::string& folder, std::string key)
    : FilePath(folder + "/config.dat"), FileBackUpPath(folder + "/config_back.dat"),
      key_(std::move(key)) {}

bool ConfigDataController::LoadData() {
    return LoadRecordFile(Data, FilePath, key_, lineage_, [this] { (void)LoadBackUpData(); });
}

bool ConfigDataController::LoadBackUpData() {
    switch (ReadRecordFile(Data, FileBackUpPath, key_)) {
    case Status::Exist:
        lineage_.Loaded(RecordSource::BackUpFile);
        FileAESCrypter::FileCopy(FileBackUpPath, FilePath);
        return true;
    case Status::NotExist:
        // No backup to fall back on: start over, and make the damaged main file good again.
        Data.ClearData();
        lineage_.Loaded(RecordSource::Unreadable);
        (void)SaveData();
        return false;
    default:
        Data.ClearData();
        lineage_.Loaded(RecordSource::Unreadable);
        return false;
    }
}

bool ConfigDataController::SaveData() {
    const bool written = FileAESCrypter::EncryptJsonToFile(Data, FilePath, key_);
    lineage_.SavedMainFile(written);
    NotifyRecordsChanged();
    return written;
}

bool ConfigDataController::SaveBackUpData() {
    return lineage_.MayReplaceBackUp(FileBackUpPath, "ConfigData") &&
           FileAESCrypter::EncryptJsonToFile(Data, FileBackUpPath, key_);
}

std::int32_t ConfigDataController::GetCountPlay(std::int32_t playCountType) const {
    return IsRecordIndex(Data.CountPlay, playCountType, "ConfigData GetCountPlay")
               ? Data.CountPlay[static_cast<std::size_t>(playCountType)]
               : 0;
}

std::int32_t ConfigDataController::AllCountPlay() const {
    // Summed in 64 bits, since two counters near the 32-bit limit would already overflow a 32-bit
    // total.
    std::int64_t sum = 0;
    for (const std::int32_t count : Data.CountPlay) {
        sum += count;
    }
    return SaturateToInt32(sum);
}

std::int32_t ConfigDataController::AddCoin(std::int32_t coin) {
    Data.Coin = SaturateToInt32(std::int64_t{Data.Coin} + coin);
    return Data.Coin;
}

std::int32_t ConfigDataController::RemoveCoin(std::int32_t coin) {
    // The 64-bit difference cannot overflow, and a debt is then cut to zero: taking 50 from 30
    // gives -20, which is stored as 0.
    const std::int32_t left = SaturateToInt32(std::int64_t{Data.Coin} - coin);
    Data.Coin = left < 0 ? 0 : left;
    return Data.Coin;
}

void ConfigDataController::SetTimeLastPlay() {
    Data.TimeLastPlay = platform::SystemTime::Now();
}

void ConfigDataController::SetTimeLastMenu() {
    // A current time above 0 makes WasGotCoin false, which opens a new wait for the daily coins
    // until GotCoin sets the field back to 0.
    Data.TimeLastMenu = platform::SystemTime::Now();
}

std::int32_t ConfigDataController::tutorialIndex(PlayType playType, PlayMode playMode) {
    return ToInt(zt::GetPlayTypeMode(playType, playMode));
}

// Serves both halves of the Tutorial array: offset 0 reads the current status and offset 5 the
// completed one, so way of playing 2 uses entries 2 and 7.
std::int32_t ConfigDataController::tutorialEntry(PlayType playType, PlayMode playMode,
                                                 std::size_t offset) const {
    const std::int32_t index = tutorialIndex(playType, playMode);
    if (index < 0) {
        return ToInt(TutorialStatus::End);
    }
    const std::int32_t value = Data.Tutorial[static_cast<std::size_t>(index) + offset];
    // Only a value above the last step is replaced. With three steps, 3 is returned as stored and
    // 4 reads as End; the stored entry itself is not changed.
    return value > NumberOfTutorial(playType, playMode) ? ToInt(TutorialStatus::End) : value;
}

std::int32_t ConfigDataController::GetTutorialStatus(PlayType playType, PlayMode playMode) const {
    return tutorialEntry(playType, playMode, 0);
}

std::int32_t ConfigDataController::GetCompletedTutorialStatus(PlayType playType,
                                                              PlayMode playMode) const {
    return tutorialEntry(playType, playMode, ConfigData::kCompletedTutorialOffset);
}

void ConfigDataController::SetTutorialStatus(PlayType playType, PlayMode playMode,
                                             std::int32_t tutorialStatus,
                                             std::int32_t completedTutorialStatus) {
    const std::int32_t index = tutorialIndex(playType, playMode);
    // The check must come before the cast, because -1 turned into a size_t would index far outside
    // the array.
    if (index < 0) {
        platform::Log("ConfigData SetTutorialStatus without a way of playing");
        return;
    }
    const auto p = static_cast<std::size_t>(index);
    Data.Tutorial[p] = tutorialStatus;
    Data.Tutorial[p + ConfigData::kCompletedTutorialOffset] = completedTutorialStatus;
}

bool ConfigDataController::IsFirstPlay() const {
    // A cleared record holds 0 here, so this stays true until End is stored for the moves-easy
    // way.
    return Data.Tutorial[static_cast<std::size_t>(PlayTypeMode::MovesEasy)] !=
           ToInt(TutorialStatus::End);
}

// The default branch keeps the index valid for any theme number, so the callers can use it without
// a range check of their own.
std::size_t ConfigDataController::lightQualityIndex(std::int32_t themeId) {
    switch (themeId) {
    case 1:
        return reserveIndex(Reserve::LightQualitySpace);
    case 2:
        return reserveIndex(Reserve::LightQualityBlack);
    default:
        return reserveIndex(Reserve::LightQualityCandy);
    }
}

std::int32_t ConfigDataController::GetLightQuality(std::int32_t themeId) const {
    return Data.Reserve[lightQualityIndex(themeId)];
}

void ConfigDataController::SetLightQuality(std::int32_t lightQuality, std::int32_t themeId) {
    Data.Reserve[lightQualityIndex(themeId)] = lightQuality;
}

void ConfigDataController::SetAchievements(std::int32_t idx) {
    if (IsRecordIndex(Data.Achieve, idx, "ConfigData SetAchievements")) {
        Data.Achieve[static_cast<std::size_t>(idx)] = 0;
    }
}

bool ConfigDataController::CheckSendAchievement(std::int32_t idx) {
    if (!IsRecordIndex(Data.Achieve, idx, "ConfigData CheckSendAchievement")) {
        return false;
    }
    std::int32_t& state = Data.Achieve[static_cast<std::size_t>(idx)];
    // Only the earned state 0 passes. Both -1 (not earned) and 1 (already reported) return false,
    // so a second call right after a successful one does too.
    if (state != 0) {
        return false;
    }
    // The state changes before the caller has sent anything, so a true result is the caller's one
    // chance to report until the entry is set to 0 again.
    state = 1;
    return true;
}

bool ConfigDataController::CanShowReview(std::int32_t /*playTypeMode*/,
                                         std::int32_t levelCount) const {
    // With no review counted yet, level count 4 gives false and 5 gives true. The first
    // SetReviewCount call ends the prompt.
    return GetReviewCount() <= 0 && levelCount > 4;
}

void ConfigDataController::SetReviewCount() {
    // Adds one to the stored count rather than setting a given value.
    auto& count = Data.Reserve[reserveIndex(Reserve::ReviewCount)];
    count = SaturateToInt32(std::int64_t{count} + 1);
}

std::int32_t ConfigDataController::GetReviewCount() const {
    return Data.Reserve[reserveIndex(Reserve::ReviewCount)];
}

} // namespace zt
