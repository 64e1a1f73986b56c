#pragma once

// The figures of the balancing report that answer a designer's questions about one way of
// playing and one skill of player: how far players get (the share still playing at each level,
// and the level by which half have stopped), how long games last (the share still running at
// each minute), how often each level is passed, and where the coins of a game come from and go.
// Plain functions from games to numbers, and the part of the page that shows them.

#include "app/Simulate.h"

#include <array>
#include <string>
#include <vector>

namespace zt::app {

using Games = std::vector<const SimulatedGame*>;

// [i]: the percentage of the games that reached level i + 1.
std::vector<double> StillPlayingByLevel(const Games& games);
// The lowest level by which at least half the games had ended; 0 for no game.
int LevelHalfStopAt(const Games& games);
// [i]: the percentage of the games still running after i minutes.
std::vector<double> StillRunningByMinute(const Games& games);
// The minutes after which half the games had ended (the median length of a game).
double MinutesHalfStopAt(const Games& games);
// [i]: of the games that played level i + 1, the percentage that passed it.
std::vector<double> PassRateByLevel(const Games& games);

// Coins per game, on average.
struct CoinsPerGame {
    double levelBonus = 0;  // the game-over screen's bonus for the levels reached
    double otherGrants = 0; // rewarded video, daily coins, the tutorial's bonus
    std::array<double, SimulatedItemKinds> spent{}; // remove a piece, add moves, hint
    double spentInAll = 0;
    double net = 0;
};
CoinsPerGame MeanCoins(const Games& games);

// The charts and tables above, for the section of one way of playing and skill.
std::string CurvesHtml(const std::string& title, const Games& games);

} // namespace zt::app
