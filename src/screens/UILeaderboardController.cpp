#include "screens/UILeaderboardController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "persistence/RankingDataController.h"
#include "persistence/ScoreDataController.h"
#include "presentation/MirroredRow.h"
#include "screens/ScreenServices.h"
#include "services/AchievementInfo.h"
#include "services/UiServices.h"

#include <algorithm>
#include <array>

namespace zt {
namespace {

constexpr std::array<PlayTypeMode, 3> Modes{PlayTypeMode::MovesEasy, PlayTypeMode::MovesHard,
                                            PlayTypeMode::Time};
// Two columns of rows, from the top of the list down; all ten places are drawn, so the page
// shows how far down the board reaches.
constexpr float ColumnX = 76.0f;
constexpr float RowHeight = 29.0f;
constexpr float ColumnWidth = 146.0f;
constexpr float MedalSize = 22.0f;
// Gold, silver and bronze for the first three places; the rest wear a ring, so a place never
// reads as a value beside it.
constexpr std::array<engine::Color, 3> Medals{engine::Color{1.0f, 0.78f, 0.2f, 1.0f},
                                              engine::Color{0.78f, 0.8f, 0.84f, 1.0f},
                                              engine::Color{0.85f, 0.55f, 0.3f, 1.0f}};
constexpr engine::Color MedalText{0.2f, 0.13f, 0.05f, 1.0f};

} // namespace

std::vector<std::string> UILeaderboardController::tabNames() const {
    return {"TabEasy", "TabHard", "TabTime"};
}

PlayTypeMode UILeaderboardController::CurrentMode() const {
    // An index beyond the table falls back to the last mode instead of reading past the end.
    return Modes[std::min(CurrentTab(), Modes.size() - 1)];
}

void UILeaderboardController::Awake() {
    online = OnlineGames();
    if (online != nullptr) {
        arrangeOnline();
    }
    // The tabs and the headings read from the right in a right-to-left language, as the rows
    // below them do; placed before the first frame is drawn.
    for (const char* row : {"Tabs", "PeriodTabs", "ValueTabs", "Headers"}) {
        if (engine::SceneObject* object = part(row)) {
            object->AddComponent<MirroredRow>();
        }
    }
    UIGamesScreen::Awake();
}

void UILeaderboardController::setLanguage() {
    SetScreenLabel(part("Title"), ScreenText("Menu_Ranking"));
    SetScreenLabel(labelOf("TabEasy"), ScreenText("Menu_PlayEasyMoves"));
    SetScreenLabel(labelOf("TabHard"), ScreenText("Menu_PlayHardMoves"));
    SetScreenLabel(labelOf("TabTime"), ScreenText("Menu_PlayTime"));
    SetScreenLabel(part("ScoreHeader"), ScreenText("Game_Score"));
    SetScreenLabel(part("LevelHeader"), ScreenText("Game_Level"));
    if (online != nullptr) {
        labelOnline();
    }
}

void UILeaderboardController::showTab() {
    if (online != nullptr) {
        showOnlineTabs();
        fetchBoard();
        return;
    }
    showLocalBoards(localRowStep);
}

void UILeaderboardController::showLocalBoards(float rowStep) {
    localRowStep = rowStep;
    clearList();
    const PlayTypeMode mode = CurrentMode();
    ScoreDataController& scores = ScoreDataController::Instance();
    (void)scores.LoadData();
    // The score's column first in reading order, under its heading.
    const float scoreX = UiRightToLeft() ? ColumnX : -ColumnX;
    showBoard(LeaderboardScoreId(mode), scores.GetBestScore(ToInt(mode)), scoreX, "Score");
    showBoard(LeaderboardLevelId(mode), scores.GetBestLevel(ToInt(mode)), -scoreX, "Level");
}

void UILeaderboardController::showBoard(const std::string& boardId, std::int64_t best, float x,
                                        const char* name) {
    const std::vector<RankingEntry> top = RankingDataController::Instance().Top(boardId, BoardRows);
    const float left = -ColumnWidth / 2.0f;
    if (top.empty()) {
        engine::SceneObject& row =
            addRow(std::string(name) + "Empty", {x, 0.0f}, {ColumnWidth, RowHeight}, false);
        addLabel(row, "Text", {0.0f, 0.0f}, {ColumnWidth - 8.0f, RowHeight}, 12.0f,
                 ScreenText("Rank_NoScores"), dimColor, engine::TextAlign::Center, Text::Words);
        row.AddComponent<MirroredRow>();
    }
    // Only the first entry at the best stands out: a later equal report is no new best.
    bool bestShown = false;
    for (std::size_t i = top.empty() ? 1 : 0; i < BoardRows; ++i) {
        const float y = -localRowStep * static_cast<float>(i);
        if (i >= top.size()) {
            // A place nobody has reached yet: a faint band with its number.
            engine::SceneObject& row = addRow(std::string(name) + "Open" + std::to_string(i + 1),
                                              {x, y}, {ColumnWidth, RowHeight}, false);
            row.GetComponent<engine::Image>()->color.a *= 0.35f;
            showPlace(row, i, left, dimColor, false);
            addLabel(row, "Value", {left + 34.0f, 0.0f}, {ColumnWidth - 40.0f, 18.0f}, 13.0f, "-",
                     dimColor, engine::TextAlign::Left, Text::Figures);
            row.AddComponent<MirroredRow>();
            continue;
        }
        const bool isBest = !bestShown && top[i].Value == best;
        bestShown = bestShown || isBest;
        engine::SceneObject& row = addRow(std::string(name) + std::to_string(i + 1), {x, y},
                                          {ColumnWidth, RowHeight}, isBest);
        showPlace(row, i, left, textColor, true);
        addLabel(row, "Value", {left + 34.0f, 5.0f}, {ColumnWidth - 40.0f, 17.0f}, 14.0f,
                 UiNumber(top[i].Value), textColor, engine::TextAlign::Left, Text::Figures);
        addLabel(row, "Date", {left + 34.0f, -8.0f}, {ColumnWidth - 40.0f, 11.0f}, 9.0f,
                 DateText(top[i].Date), textColor, engine::TextAlign::Left, Text::Figures);
        if (isBest) {
            addLabel(row, "Best", {ColumnWidth / 2.0f - 26.0f, -8.0f}, {46.0f, 11.0f}, 9.0f,
                     ScreenText("GameOver_Best"), textColor, engine::TextAlign::Center,
                     Text::Words);
        }
        // The place, then the value: from the right in a right-to-left language.
        row.AddComponent<MirroredRow>();
    }
}

// The place at the row's left: a medal for the first three reached, a ring for the rest.
void UILeaderboardController::showPlace(engine::SceneObject& row, std::size_t place, float left,
                                        engine::Color color, bool reached) {
    engine::SceneObject& badge = World().CreateObject("Medal", &row);
    badge.SetLocalPosition({left + 16.0f, 0.0f, 0.0f});
    auto& image = badge.AddComponent<engine::Image>();
    image.size = {MedalSize, MedalSize};
    const bool medal = reached && place < Medals.size();
    image.sprite = medal ? "Circle" : "ThinRing";
    image.color = medal ? Medals[place] : engine::Color{color.r, color.g, color.b, 0.45f};
    addLabel(row, "Rank", {left + 16.0f, 0.0f}, {MedalSize, MedalSize}, 12.0f,
             std::to_string(place + 1), medal ? MedalText : color, engine::TextAlign::Center,
             Text::Figures);
}

} // namespace zt
