#pragma once

// The persistent data folder: where the settings, the saved game and the best scores live.
// The lead's main() resolves it once from the command line and the environment and sets it;
// every record builds its file paths from DataFolder().

#include <optional>
#include <string>

namespace zt::platform {

// The folder to use, in order of precedence: the --data-dir option, the environment variable
// ZENTAROW_DATA_DIR, $XDG_DATA_HOME/zentarow (when that is an absolute path), and
// ~/.local/share/zentarow. Empty values count as not given. Nothing is created.
std::string ResolveDataFolder(std::optional<std::string> option);

// Makes this the folder of the process and creates it (with its parents) if it is missing;
// a folder that cannot be created is logged, and writing a record into it fails later.
void SetDataFolder(std::string folder);

// The folder of the process. Until SetDataFolder is called it is ResolveDataFolder without an
// option, created on first use.
const std::string& DataFolder();

// The folder set for the process, if one is; nothing is resolved or created.
std::optional<std::string> CurrentDataFolder();

// Forgets the folder of the process (the next DataFolder() resolves it again); for a step that
// borrowed the process's folder setting and must leave it as it found it.
void ForgetDataFolder();

// Why the folder cannot hold the records, or nothing when it can: it is created if missing,
// and a file is created in it and removed again, so a file in its place, a folder that cannot
// be made and one that cannot be written are all found before anything is played.
std::optional<std::string> DataFolderProblem(const std::string& folder);

} // namespace zt::platform
