#pragma once

// The achievements screen of the desktop games service, the root of the theme's
// "/Menu/UIAchievements" template: the thirty achievements on four tabs ("TabCombo" for the
// nine combo achievements, then "TabEasy", "TabHard" and "TabTime" for the seven levels of each
// way of playing). An earned achievement shows the day it was first reported; one not earned
// yet is dimmed and says in words what earns it; a level not reached yet also shows how far the
// player's best game of that way of playing came ("14 / 20" over a bar). "Count" tells how many
// of the thirty are earned.
//
// Earned means reported to the service: an achievement marked in a game shows here after that
// game's game-over screen has reported it.

#include "board/Enumerations.h"
#include "screens/UIGamesScreen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class UIAchievementsController : public UIGamesScreen {
public:
    // The achievement indices the chosen tab lists, in order.
    std::vector<std::int32_t> CurrentEntries() const;

protected:
    std::vector<std::string> tabNames() const override;
    void setLanguage() override;
    void showTab() override;

private:
    void showEntry(std::int32_t index, std::size_t row);
    void showProgress(engine::SceneObject& row, PlayTypeMode mode, std::int32_t needed);
};

// The name and the condition of an achievement in the current language ("Combo 3", "Trace 3
// equal numbers in a row, 3× in one path").
std::string AchievementTitle(std::int32_t index);
std::string AchievementCondition(std::int32_t index);

} // namespace zt
