#pragma once

// One run of the game as the command line asks for it: picks the backend (a window, or the
// headless one with --headless), loads the start-up scene and runs the frame loop until the
// game quits or --frames frames have run. main() only parses the options and calls this.

#include "app/CommandLine.h"

#include <filesystem>
#include <iosfwd>

namespace zt::engine {
class HeadlessScript;
}

namespace zt::app {

// The folder of the game's resources: ZENTAROW_ASSETS_DIR when set and not empty, else the
// installed game's (InstalledFolders.h), else the folder the build was made with.
std::filesystem::path AssetsDir();

// The folder of what the build made (the sound clips): the installed game's, else the build's.
std::filesystem::path GeneratedAssetsDir();

// Returns the process exit code: 0 after a normal run, 1 when the run could not start (no
// game assets, a data folder that cannot hold the records, no window), before any game has
// started. The data folder is --data-dir's, else the one set for the process, else the usual
// one. What the player should read goes to out (also what became of a saved game), failures
// to err.
int Run(const Options& options, std::ostream& out, std::ostream& err);
// The same, with a headless run's touches, keys and events taken from script (tests play a
// whole run of the program this way).
int Run(const Options& options, const engine::HeadlessScript& script, std::ostream& out,
        std::ostream& err);

} // namespace zt::app
