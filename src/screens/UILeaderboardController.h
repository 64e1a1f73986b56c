#pragma once

// The leaderboard screen of the desktop games service, the root of the theme's
// "/Menu/UILeaderboard" template: the six boards, two at a time. A tab per way of playing
// ("TabEasy", "TabHard", "TabTime") shows its score board and its level board side by side,
// each the ten highest values reported, with the day each was reported; the player's best of
// that way of playing (from the best scores) stands out and says so. The first three places wear
// medals and the places not reached yet stay as faint rows, so the page reads as a board. The
// column headings are "ScoreHeader" and "LevelHeader".

#include "board/Enumerations.h"
#include "engine/Math.h"
#include "screens/UIGamesScreen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class UILeaderboardController : public UIGamesScreen {
public:
    static constexpr std::size_t BoardRows = 10;

    // The way of playing the chosen tab shows.
    PlayTypeMode CurrentMode() const;

protected:
    std::vector<std::string> tabNames() const override;
    void setLanguage() override;
    void showTab() override;

private:
    void showBoard(const std::string& boardId, std::int64_t best, float x, const char* name);
    void showPlace(engine::SceneObject& row, std::size_t place, float left, engine::Color color,
                   bool reached);
};

} // namespace zt
