#include "services/ShareController.h"

#include "platform/DataFolder.h"
#include "services/DailyChallenge.h"
#include "services/ShareSheet.h"
#include "services/UiServices.h"

namespace zt {
namespace {

// An unknown mode gives an empty label, and ShareText then begins with the space that follows the
// label.
std::string wayOfPlayingLabel(std::int32_t gameTypeMode) {
    switch (gameTypeMode) {
    case ToInt(PlayTypeMode::MovesEasy):
        return UiText("Menu_PlayEasyMoves");
    case ToInt(PlayTypeMode::MovesHard):
        return UiText("Menu_PlayHardMoves");
    case ToInt(PlayTypeMode::Time):
        return UiText("Menu_PlayTime");
    default:
        return {};
    }
}

} // namespace

std::string ShareText(std::int32_t gameTypeMode, std::int32_t score, std::int32_t level) {
    return wayOfPlayingLabel(gameTypeMode) + " " +
           LabelledValue(UiText("GameOver_Score"), std::to_string(score)) + " " +
           LabelledValue(UiText("GameOver_Level"), std::to_string(level)) + "\n" +
           ShareController::HashTag;
}

std::string DailyShareText(std::int64_t day, std::int32_t gameTypeMode, std::int64_t score,
                           std::int32_t level) {
    return FillIn(UiText("Daily_Share"), {DailyDate(day), wayOfPlayingLabel(gameTypeMode),
                                          UiNumber(score), std::to_string(level)}) +
           "\n" + ShareController::HashTag;
}

std::string ShareController::ImagePath() {
    return platform::DataFolder() + "/" + ImageFileName + ".jpg";
}

void ShareController::Share(std::int32_t pGameTypeMode, std::int32_t pScore, std::int32_t pBest,
                            std::int32_t pLevel, std::int32_t pThemeId,
                            std::optional<std::int64_t> pDailyDay) {
    gameTypeMode = pGameTypeMode;
    score = pScore;
    best = pBest;
    level = pLevel;
    themeId = pThemeId;
    dailyDay = pDailyDay;
    // A second share replaces the one still waiting: the sheet shows the latest photograph.
    StopRoutine(sharing);
    sharing = StartRoutine(shareRoutine());
}

engine::Routine ShareController::shareRoutine() {
    const std::string imagePath = ImagePath();
    co_await engine::WaitForEndOfFrame();
    const std::string text = dailyDay ? DailyShareText(*dailyDay, gameTypeMode, score, level)
                                      : ShareText(gameTypeMode, score, level);
    ShareSheet().Open(World(), ShareRequest{text, Link, imagePath});
}

} // namespace zt
