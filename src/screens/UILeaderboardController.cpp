#include "screens/UILeaderboardController.h"

#include "engine/SceneObject.h"
#include "engine/render/Renderer.h"
#include "persistence/RankingDataController.h"
#include "persistence/ScoreDataController.h"
#include "screens/ScreenServices.h"
#include "services/AchievementInfo.h"
#include "services/UiServices.h"

#include <algorithm>
#include <array>

namespace zt {
namespace {

constexpr std::array<PlayTypeMode, 3> Modes{PlayTypeMode::MovesEasy, PlayTypeMode::MovesHard,
                                            PlayTypeMode::Time};
// Two columns of rows, from the top of the list down.
constexpr float ColumnX = 76.0f;
constexpr float RowHeight = 32.0f;
constexpr float RowStep = 34.0f;
constexpr float ColumnWidth = 146.0f;

} // namespace

std::vector<std::string> UILeaderboardController::tabNames() const {
    return {"TabEasy", "TabHard", "TabTime"};
}

PlayTypeMode UILeaderboardController::CurrentMode() const {
    return Modes[std::min(CurrentTab(), Modes.size() - 1)];
}

void UILeaderboardController::setLanguage() {
    SetScreenLabel(part("Title"), ScreenText("Menu_Ranking"));
    SetScreenLabel(labelOf("TabEasy"), ScreenText("Menu_PlayEasyMoves"));
    SetScreenLabel(labelOf("TabHard"), ScreenText("Menu_PlayHardMoves"));
    SetScreenLabel(labelOf("TabTime"), ScreenText("Menu_PlayTime"));
    SetScreenLabel(part("ScoreHeader"), ScreenText("Game_Score"));
    SetScreenLabel(part("LevelHeader"), ScreenText("Game_Level"));
}

void UILeaderboardController::showTab() {
    clearList();
    const PlayTypeMode mode = CurrentMode();
    ScoreDataController& scores = ScoreDataController::Instance();
    (void)scores.LoadData();
    showBoard(LeaderboardScoreId(mode), scores.GetBestScore(ToInt(mode)), -ColumnX, "Score");
    showBoard(LeaderboardLevelId(mode), scores.GetBestLevel(ToInt(mode)), ColumnX, "Level");
}

void UILeaderboardController::showBoard(const std::string& boardId, std::int64_t best, float x,
                                        const char* name) {
    const std::vector<RankingEntry> top = RankingDataController::Instance().Top(boardId, BoardRows);
    if (top.empty()) {
        engine::SceneObject& row =
            addRow(std::string(name) + "Empty", {x, 0.0f}, {ColumnWidth, RowHeight}, false);
        addLabel(row, "Text", {0.0f, 0.0f}, {ColumnWidth - 8.0f, RowHeight}, 12.0f,
                 ScreenText("Rank_NoScores"), dimColor, engine::TextAlign::Center, Text::Words);
        return;
    }
    // Only the first entry at the best stands out: a later equal report is no new best.
    bool bestShown = false;
    for (std::size_t i = 0; i < top.size(); ++i) {
        const bool isBest = !bestShown && top[i].Value == best;
        bestShown = bestShown || isBest;
        engine::SceneObject& row =
            addRow(std::string(name) + std::to_string(i + 1), {x, -RowStep * static_cast<float>(i)},
                   {ColumnWidth, RowHeight}, isBest);
        const float left = -ColumnWidth / 2.0f;
        addLabel(row, "Rank", {left + 14.0f, 0.0f}, {24.0f, RowHeight}, 13.0f,
                 std::to_string(i + 1), textColor, engine::TextAlign::Center, Text::Figures);
        addLabel(row, "Value", {left + 30.0f, 6.0f}, {ColumnWidth - 36.0f, 18.0f}, 14.0f,
                 UiNumber(top[i].Value), textColor, engine::TextAlign::Left, Text::Figures);
        addLabel(row, "Date", {left + 30.0f, -8.0f}, {ColumnWidth - 36.0f, 12.0f}, 10.0f,
                 DateText(top[i].Date), textColor, engine::TextAlign::Left, Text::Figures);
    }
}

} // namespace zt
