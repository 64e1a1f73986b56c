#pragma once

// The leaderboard screen of the desktop games service, the root of the theme's
// "/Menu/UILeaderboard" template: the six boards, two at a time. A tab per way of playing
// ("TabEasy", "TabHard", "TabTime") shows its score board and its level board side by side,
// each the ten highest values reported, with the day each was reported; the player's best of
// that way of playing (from the best scores) stands out and says so. The first three places wear
// medals and the places not reached yet stay as faint rows, so the page reads as a board. The
// column headings are "ScoreHeader" and "LevelHeader".
//
// With an online side (services/OnlineGames.h) the screen shows every player's board instead:
// the three ways of playing stand in one row, below them the period ("PeriodTabs": "TabToday",
// "TabWeek", "TabAll") and the value ("ValueTabs": "TabScore", "TabLevel"), both hidden in the
// template and shown only online. A board lists its top rows with rank, name and value, the
// player's row picked out and, further down, the player's neighbourhood after a gap
// (OnlineBoardLines.h). It opens on today's board: the day's board is the one a player who
// has just played climbs, where the all-time board belongs to the veterans. While a board is
// asked for, one "Loading..." line stands in its place; a board the server could not give
// leaves the local boards as they are without a server, with a line saying so.

#include "board/Enumerations.h"
#include "engine/Math.h"
#include "screens/UIGamesScreen.h"
#include "services/OnlineGames.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class UILeaderboardController : public UIGamesScreen {
public:
    static constexpr std::size_t BoardRows = 10;
    // The lines of an online board, the gap included.
    static constexpr std::size_t OnlineLines = 12;

    enum class OnlineState { None, Loading, Shown, Offline };

    void Awake() override;

    // The way of playing the chosen tab shows.
    PlayTypeMode CurrentMode() const;
    void TapPeriod(OnlineBoardPeriod period);
    void TapValue(bool level);
    OnlineBoardPeriod CurrentPeriod() const { return period; }
    bool LevelBoard() const { return levelBoard; }
    // None without an online side.
    OnlineState State() const { return state; }

protected:
    std::vector<std::string> tabNames() const override;
    void setLanguage() override;
    void showTab() override;

private:
    void showBoard(const std::string& boardId, std::int64_t best, float x, const char* name);
    void showPlace(engine::SceneObject& row, std::size_t place, float left, engine::Color color,
                   bool reached);
    void showLocalBoards(float rowStep);

    // The online side's half (UILeaderboardOnline.cpp).
    void arrangeOnline();
    void labelOnline();
    void showOnlineTabs();
    void fetchBoard();
    void boardArrived(std::optional<OnlineBoardPage> page);
    void showOnlineBoard(const OnlineBoardPage& page);
    void showOnlineRow(const OnlineBoardRow& row, float y);
    void showGap(float y);
    void showLine(const char* name, const std::string& text, float y);

    float localRowStep = 31.0f;
    IOnlineGames* online = nullptr;
    OnlineBoardPeriod period = OnlineBoardPeriod::Today;
    bool levelBoard = false;
    OnlineState state = OnlineState::None;
    // A board that arrives after another was asked for, or after the screen is gone, is dropped.
    std::shared_ptr<std::uint64_t> fetchTicket = std::make_shared<std::uint64_t>(0);
};

} // namespace zt
