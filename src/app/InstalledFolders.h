#pragma once

// Where an installed game keeps its resources. A package puts the program in <prefix>/bin and
// its resources in <prefix>/share/zentarow, so the program finds them from where it runs; a
// program run from its build folder has no such folder beside it and uses the build's own.

#include <filesystem>
#include <optional>

namespace zt::app {

// <prefix>/share/zentarow/<name> for the running program, when that folder exists.
std::optional<std::filesystem::path> InstalledFolder(const std::filesystem::path& name);

} // namespace zt::app
