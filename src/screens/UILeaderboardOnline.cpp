// The ranking screen's online half: the period and value tabs, asking for a board and showing
// it, and the local boards with a line when the server could not give one.

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "platform/SystemTime.h"
#include "presentation/MirroredRow.h"
#include "presentation/SceneParts.h"
#include "screens/OnlineBoardLines.h"
#include "screens/ScreenServices.h"
#include "screens/UILeaderboardController.h"
#include "services/DailyChallenge.h"
#include "services/UiServices.h"

#include <array>
#include <utility>

namespace zt {
namespace {

// The three ways of playing share one row online, so the period and the value fit below.
constexpr std::array<const char*, 3> ModeTabs{"TabEasy", "TabHard", "TabTime"};
constexpr float ModeTabStep = 102.0f;
constexpr engine::Vec2 ModeTabSize{98.0f, 30.0f};

struct PeriodTab {
    const char* name;
    const char* text;
    OnlineBoardPeriod period;
};
constexpr std::array<PeriodTab, 4> PeriodTabs{
    PeriodTab{"TabToday", "Rank_Today", OnlineBoardPeriod::Today},
    PeriodTab{"TabWeek", "Rank_Week", OnlineBoardPeriod::Week},
    PeriodTab{"TabAll", "Rank_AllTime", OnlineBoardPeriod::AllTime},
    PeriodTab{"TabDaily", "Rank_Daily", OnlineBoardPeriod::Daily}};
// Four periods share the row the three ways of playing take.
constexpr float PeriodTabStep = 76.0f;
constexpr engine::Vec2 PeriodTabSize{72.0f, 26.0f};

constexpr float RowWidth = 300.0f;
constexpr float RowHeight = 24.0f;
constexpr float RowStep = 26.0f;
constexpr float MedalSize = 20.0f;
// Below the local boards' last row, above Close.
constexpr float OfflineLineY = -306.0f;
constexpr std::array<engine::Color, 3> Medals{engine::Color{1.0f, 0.78f, 0.2f, 1.0f},
                                              engine::Color{0.78f, 0.8f, 0.84f, 1.0f},
                                              engine::Color{0.85f, 0.55f, 0.3f, 1.0f}};
constexpr engine::Color MedalText{0.2f, 0.13f, 0.05f, 1.0f};

// A label one line high, so a long name shrinks on its line rather than break in two.
void resize(engine::SceneObject* tab, engine::Vec2 size) {
    if (tab == nullptr) {
        return;
    }
    if (auto* image = tab->GetComponent<engine::Image>()) {
        image->size = size;
    }
    if (engine::SceneObject* label = tab->FindChild("Label")) {
        if (auto* text = label->GetComponent<engine::Label>()) {
            text->size = {size.x - 6.0f, 17.0f};
            text->bestFit = true;
        }
    }
}

void bind(engine::SceneObject* object, std::function<void()> action) {
    if (auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr) {
        button->onClick = std::move(action);
    }
}

} // namespace

void UILeaderboardController::arrangeOnline() {
    for (std::size_t i = 0; i < ModeTabs.size(); ++i) {
        engine::SceneObject* tab = part(ModeTabs[i]);
        if (tab != nullptr) {
            tab->SetLocalPosition({ModeTabStep * (static_cast<float>(i) - 1.0f), 0.0f, 0.0f});
        }
        resize(tab, ModeTabSize);
    }
    SetActive(part("PeriodTabs"), true);
    for (std::size_t i = 0; i < PeriodTabs.size(); ++i) {
        engine::SceneObject* tab = part(PeriodTabs[i].name);
        if (tab != nullptr) {
            tab->SetLocalPosition({PeriodTabStep * (static_cast<float>(i) - 1.5f), 0.0f, 0.0f});
        }
        resize(tab, PeriodTabSize);
        bind(tab, [this, period = PeriodTabs[i].period] { TapPeriod(period); });
    }
    bind(part("TabScore"), [this] { TapValue(false); });
    bind(part("TabLevel"), [this] { TapValue(true); });
}

void UILeaderboardController::labelOnline() {
    for (const PeriodTab& tab : PeriodTabs) {
        SetScreenLabel(labelOf(tab.name), ScreenText(tab.text));
    }
    SetScreenLabel(labelOf("TabScore"), ScreenText("Game_Score"));
    SetScreenLabel(labelOf("TabLevel"), ScreenText("Game_Level"));
}

// The chosen period and value wear the colour of the chosen way of playing. The local boards
// show both values side by side under their headings, so the value tabs go while they show.
void UILeaderboardController::showOnlineTabs() {
    const std::size_t mode = CurrentTab();
    const engine::Color chosenColor =
        mode < tabColors.size() ? tabColors[mode] : ImageColor(part(ModeTabs[mode]));
    auto paint = [&](const char* name, bool chosen) {
        SetImageColor(part(name), chosen ? chosenColor : rowColor);
        SetLabelColor(labelOf(name), chosen ? tabTextColor : textColor);
    };
    for (const PeriodTab& tab : PeriodTabs) {
        paint(tab.name, tab.period == period);
    }
    paint("TabScore", !levelBoard);
    paint("TabLevel", levelBoard);
    const bool offline = state == OnlineState::Offline;
    SetActive(part("ValueTabs"), !offline);
    SetActive(part("Headers"), offline);
}

void UILeaderboardController::TapPeriod(OnlineBoardPeriod chosen) {
    if (online == nullptr || IsClosing()) {
        return;
    }
    period = chosen;
    // One way of playing a day: its board is the day's, so the tab takes its way of playing.
    const std::size_t dailyTab =
        static_cast<std::size_t>(DailyPlayTypeMode(DailyDayOf(platform::SystemTime::Now())));
    if (chosen == OnlineBoardPeriod::Daily && dailyTab != CurrentTab()) {
        TapTab(dailyTab);
        return;
    }
    PlayButtonSound();
    showTab();
}

void UILeaderboardController::TapValue(bool level) {
    if (online == nullptr || IsClosing()) {
        return;
    }
    PlayButtonSound();
    levelBoard = level;
    showTab();
}

void UILeaderboardController::fetchBoard() {
    state = OnlineState::Loading;
    clearList();
    showLine("Loading", ScreenText("Loading"), 0.0f);
    const std::uint64_t ticket = ++*fetchTicket;
    const std::weak_ptr<std::uint64_t> alive = fetchTicket;
    online->FetchBoard(ToInt(CurrentMode()), levelBoard, period,
                       [this, alive, ticket](std::optional<OnlineBoardPage> page) {
                           const std::shared_ptr<std::uint64_t> current = alive.lock();
                           if (current != nullptr && *current == ticket) {
                               boardArrived(std::move(page));
                           }
                       });
}

void UILeaderboardController::boardArrived(std::optional<OnlineBoardPage> page) {
    if (!page || !online->IsOnline()) {
        state = OnlineState::Offline;
        showOnlineTabs();
        showLocalBoards(localRowStep);
        showLine("Offline", ScreenText("Rank_Offline"), OfflineLineY);
        return;
    }
    state = OnlineState::Shown;
    showOnlineTabs();
    showOnlineBoard(*page);
}

void UILeaderboardController::showOnlineBoard(const OnlineBoardPage& page) {
    clearList();
    const std::vector<OnlineBoardLine> lines = OnlineBoardLines(page, OnlineLines);
    if (lines.empty()) {
        showLine("Empty", ScreenText("Rank_NoScores"), 0.0f);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float y = -RowStep * static_cast<float>(i);
        if (lines[i].gap) {
            showGap(y);
        } else {
            showOnlineRow(lines[i].row, y);
        }
    }
}

// Rank, name and value from the row's reading start; a right-to-left language reads it from
// the right.
void UILeaderboardController::showOnlineRow(const OnlineBoardRow& row, float y) {
    engine::SceneObject& band =
        addRow("Online" + std::to_string(row.rank), {0.0f, y}, {RowWidth, RowHeight}, row.isMe);
    const float left = -RowWidth / 2.0f;
    const bool medal = row.rank >= 1 && row.rank <= static_cast<std::int64_t>(Medals.size());
    if (medal) {
        engine::SceneObject& badge = World().CreateObject("Medal", &band);
        badge.SetLocalPosition({left + 18.0f, 0.0f, 0.0f});
        auto& image = badge.AddComponent<engine::Image>();
        image.sprite = "Circle";
        image.size = {MedalSize, MedalSize};
        image.color = Medals[static_cast<std::size_t>(row.rank - 1)];
    }
    addLabel(band, "Rank", {left + 18.0f, 0.0f}, {32.0f, RowHeight - 4.0f}, medal ? 12.0f : 11.0f,
             UiNumber(row.rank), medal ? MedalText : textColor, engine::TextAlign::Center,
             Text::Figures);
    addLabel(band, "Name", {left + 40.0f, 0.0f}, {150.0f, RowHeight - 4.0f}, 13.0f, row.name,
             textColor, engine::TextAlign::Left, Text::Words);
    addLabel(band, "Value", {RowWidth / 2.0f - 58.0f, 0.0f}, {100.0f, RowHeight - 4.0f}, 13.0f,
             UiNumber(row.value), textColor, engine::TextAlign::Right, Text::Figures);
    band.AddComponent<MirroredRow>();
}

// Three dots for the ranks between the top and the player's neighbourhood.
void UILeaderboardController::showGap(float y) {
    engine::SceneObject& gap = addRow("Gap", {0.0f, y}, {RowWidth, RowHeight}, false);
    gap.GetComponent<engine::Image>()->color.a = 0.0f;
    for (const float x : {-10.0f, 0.0f, 10.0f}) {
        engine::SceneObject& dot = World().CreateObject("Dot", &gap);
        dot.SetLocalPosition({x, 0.0f, 0.0f});
        auto& image = dot.AddComponent<engine::Image>();
        image.sprite = "Circle";
        image.size = {5.0f, 5.0f};
        image.color = dimColor;
    }
}

void UILeaderboardController::showLine(const char* name, const std::string& text, float y) {
    engine::SceneObject& line = addRow(name, {0.0f, y}, {RowWidth, RowHeight}, false);
    line.GetComponent<engine::Image>()->color.a = 0.0f;
    addLabel(line, "Text", {0.0f, 0.0f}, {RowWidth - 10.0f, RowHeight}, 13.0f, text, dimColor,
             engine::TextAlign::Center, Text::Words);
}

} // namespace zt
