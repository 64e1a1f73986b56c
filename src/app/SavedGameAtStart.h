#pragma once

// What becomes of a saved game when the program starts. A game the player left in progress
// resumes; only --mode naming another way of playing starts a new game instead, and then the
// saved one is given up, since the one saved-game file holds one game and the new game's first
// save would replace it anyway. Either way the player is told in one line.

#include "app/CommandLine.h"

#include <string>

namespace zt::app {

// Reads the saved-game record of the data folder; gives it up when --mode asks for another way
// of playing. The line to print, or empty when there is no saved game in progress.
std::string SettleSavedGameAtStart(const Options& options);

} // namespace zt::app
