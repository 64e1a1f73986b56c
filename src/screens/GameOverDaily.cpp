#include "screens/GameOverDaily.h"

#include "persistence/SaveFileKey.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "services/DailyChallenge.h"
#include "services/OnlineGames.h"
#include "services/SceneParameter.h"
#include "services/UiServices.h"

namespace zt {

std::optional<DailyTry> SettleDailyTry(const GameOverResults& results, std::int64_t now) {
    SceneParameter& parameter = SceneParameter::Instance();
    const std::optional<DailyGame>& game = parameter.Daily();
    if (!game || game->playTypeMode != ToInt(results.PlayTypeMode)) {
        return std::nullopt;
    }
    bool practice = false;
    if (const std::optional<std::string> folder = platform::CurrentDataFolder()) {
        const std::string key(SaveFileKey());
        DailyRecord record = LoadDailyRecord(*folder, key);
        practice = !MarkDailyFinished(record, game->day);
        if (!practice && !SaveDailyRecord(record, *folder, key)) {
            platform::Log("GameOverDaily: the daily try could not be marked as finished");
        }
    }
    parameter.DailyPractice(practice);
    if (IOnlineGames* online = OnlineGames()) {
        online->ReportDailyGame(DailyGameResult{*game, results.Score, results.LevelCount, now});
    }
    return DailyTry{game->day, practice};
}

std::string DailyTryText(const DailyTry& daily) {
    return FillIn(UiText(daily.practice ? "Daily_Practice" : "Daily_Ranked"),
                  {DailyDate(daily.day)});
}

} // namespace zt
