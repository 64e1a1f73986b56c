#pragma once

// --theme and --language store their choice before anything reads the settings, so the game
// opens in them exactly as after a change on the settings screen (the desktop program and the
// browser page alike).

#include "app/CommandLine.h"

namespace zt::app {

// True when nothing was chosen or the choice is stored; false when the settings could not be
// written.
bool StoreChosenLooks(const Options& options);

} // namespace zt::app
