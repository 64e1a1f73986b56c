#include "play/GameOverLedger.h"

#include "persistence/ConfigDataController.h"
#include "persistence/GameData.h"

namespace zt {
namespace {

// The saved game's entry: its "Ads" array was reserved and stayed -1, which reads as no number.
constexpr std::size_t GameOverNumberEntry = 0;

std::int32_t& reserve(ConfigDataController& config, ConfigData::ReserveType entry) {
    return config.Data.Reserve[static_cast<std::size_t>(entry)];
}

std::int32_t reserve(const ConfigDataController& config, ConfigData::ReserveType entry) {
    return config.Data.Reserve[static_cast<std::size_t>(entry)];
}

bool isNumber(std::int32_t number) {
    return number > 0;
}

} // namespace

std::int32_t GameOverNumber(const GameData& saved) {
    const std::int32_t number = saved.Ads[GameOverNumberEntry];
    return isNumber(number) ? number : NoGameOverNumber;
}

void SetGameOverNumber(GameData& saved, std::int32_t number) {
    saved.Ads[GameOverNumberEntry] = isNumber(number) ? number : NoGameOverNumber;
}

std::int32_t NextGameOverNumber(const ConfigDataController& config) {
    const std::int32_t last = reserve(config, ConfigData::ReserveType::LastSettledGameOver);
    return last > 0 && last < INT32_MAX ? last + 1 : 1;
}

bool IsGameOverSettled(const ConfigDataController& config, std::int32_t number) {
    return isNumber(number) &&
           reserve(config, ConfigData::ReserveType::LastSettledGameOver) >= number;
}

void MarkGameOverSettled(ConfigDataController& config, std::int32_t number) {
    if (isNumber(number)) {
        reserve(config, ConfigData::ReserveType::LastSettledGameOver) = number;
    }
}

bool IsRewardVideoPaid(const ConfigDataController& config, std::int32_t number) {
    return isNumber(number) && reserve(config, ConfigData::ReserveType::LastPaidVideo) == number;
}

void MarkRewardVideoPaid(ConfigDataController& config, std::int32_t number) {
    if (isNumber(number)) {
        reserve(config, ConfigData::ReserveType::LastPaidVideo) = number;
    }
}

} // namespace zt
